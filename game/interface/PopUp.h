#pragma once
// PopUp: a modal menu over the others (settings, daily reward, rewards, rating, unit
// information): a dimming backdrop fades in, the panel grows from nothing, then its parts
// slide and pop in. Closing runs the other way and hides the popup when the panel is gone.

#include "game/interface/MenuBase.h"

namespace lh {

class PopUp : public MenuBase {
  LH_COMPONENT(PopUp, MenuBase)

 public:
  Ref<GameObject> popUpTransform;  // the panel, scaled between 0 and 1
  float popUpDuration = 0.3f;      // seconds of the panel's growth or shrink, >= 0
  float fadeDuration = 0.3f;       // seconds of the backdrop's fade, >= 0
  float bgFaded = 0.45f;           // backdrop opacity while open, 0..1

  static void describe(FieldTable<PopUp>& f);

  void OnStart() override;
  void On() override;
  void Off() override;
};

}  // namespace lh
