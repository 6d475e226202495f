#pragma once
// OnlineRewardUI: the online reward's button: the time left as minutes and seconds with a
// clock, and, once the countdown has ended, a gold "CLAIM NOW!!!" with a highlight. A tap before
// then says how long to wait.

#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/ExtendButton.h"

#include <string>

namespace lh {

class OnlineRewardUI : public Component {
  LH_COMPONENT(OnlineRewardUI, Component)
 public:
  static constexpr const char* kClaimNow = "CLAIM NOW!!!";
  // Warm gold: stands out from the countdown's white and reads on the button's blue.
  static constexpr glm::vec4 kClaimColour{1, 0.85f, 0.25f, 1};

  Ref<Text> timeCountTxt;     // the time left, or the claim call
  Ref<ExtendButton> claimBtn;
  Ref<Image> clockIcon;       // shown while waiting
  Ref<Image> effect;          // highlight shown while a claim is possible
  Ref<Image> takeIcon;        // spr1 while waiting, spr2 while a claim is possible
  std::string spr1 = "online_gift_closed";
  std::string spr2 = "online_gift_open";
  int32_t timeLeft = 0;       // whole seconds left at the last refresh

  static void describe(FieldTable<OnlineRewardUI>& f);

  // "mm:ss" with at least two digits each: 65 -> "01:05", 6000 -> "100:00".
  static std::string MinutesSeconds(float seconds);

  void Refresh();
  void OnClickClaim();

  void start() override;
  void onEnable() override;

 private:
  static Routine Display(Ref<OnlineRewardUI> self);
};

}  // namespace lh
