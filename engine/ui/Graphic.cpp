/*
 * Registers the authored fields that graphics share; the tint stays out.
 */
#include "engine/ui/Graphic.h"

namespace lh {

LH_DEFINE_COMPONENT(Graphic)

void Graphic::describe(FieldTable<Graphic>& f) {
  f.field("colour", &Graphic::colour).field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace lh
