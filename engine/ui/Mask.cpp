/*
 * Registers the mask's one authored setting, whether its own graphics show.
 */
#include "engine/ui/Mask.h"

namespace lh {

LH_DEFINE_COMPONENT(Mask)

void Mask::describe(FieldTable<Mask>& f) { f.field("showMaskGraphic", &Mask::showMaskGraphic); }

}  // namespace lh
