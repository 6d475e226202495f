#pragma once
// DailyRewardItemUI: the card of one day of the daily reward: the day, the prize (coins, a
// booster or a unit kind) and whether the day was claimed, is to be claimed now or is still
// ahead.

#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DailyRewardData.h"
#include "game/economy/IItemizable.h"
#include "game/interface/UIShower.h"

namespace lh {

class DailyRewardItemUI : public Component, public IItemizable<DailyRewardData> {
  LH_COMPONENT(DailyRewardItemUI, Component)
 public:
  Ref<Text> dayText;        // "Day n", n from 1
  Ref<Text> coinText;       // coins (coin days)
  Ref<Text> itemText;       // not written by the card
  Ref<Text> boosterAmount;  // "x" amount (booster days)
  Ref<Image> icon;          // the prize's picture
  Ref<UIShower> nameShower;   // face naming the kind of prize, by RewardType
  Ref<UIShower> stateShower;  // face of the card's state, by ItemState

  static void describe(FieldTable<DailyRewardItemUI>& f);

  void InitItem(const DailyRewardData& info, ItemState state, bool isUsing, std::function<void()> onClick) override;
  // Shows `state` (after a claim).
  void SetState(ItemState state);
};

}  // namespace lh
