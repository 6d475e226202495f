#pragma once
// ConsentDialog: the one-time question whether advertisements may use the player's data for
// personalisation. The answer is remembered by the consent service; the settings' privacy
// button brings the dialog back.

#include "engine/core/TypeInfo.h"

#include <functional>

namespace lh {

class ConsentDialog : public Component {
  LH_COMPONENT(ConsentDialog, Component)

 public:
  static void describe(FieldTable<ConsentDialog>&) {}

  // Shows the dialog; `answered(accepted)` runs once when the player chooses.
  void Ask(std::function<void(bool accepted)> answered);
  void Accept() { Answer(true); }
  void Decline() { Answer(false); }
  bool asking() const { return static_cast<bool>(answered_); }

 private:
  void Answer(bool accepted);

  std::function<void(bool)> answered_;
};

}  // namespace lh
