/*
 * Keeps one pending callback while the dialog's object is active.
 */
#include "game/services/ConsentDialog.h"

#include "engine/core/GameObject.h"

namespace lh {

LH_DEFINE_COMPONENT(ConsentDialog)

void ConsentDialog::Ask(std::function<void(bool)> answered) {
  answered_ = std::move(answered);
  gameObject().setActive(true);
}

void ConsentDialog::Answer(bool accepted) {
  // Emptied before the call, so the callback can itself ask again.
  auto done = std::move(answered_);
  answered_ = nullptr;
  gameObject().setActive(false);
  if (done) done(accepted);
}

}  // namespace lh
