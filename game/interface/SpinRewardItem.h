#pragma once
// SpinRewardItem: one slot of the win wheel: the reward it holds, its picture and amount.

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/RewardData.h"

#include <memory>

namespace lh {

class SpinRewardItem : public Component {
  LH_COMPONENT(SpinRewardItem, Component)

 public:
  Ref<Image> icon;
  Ref<Text> amountText;
  Ref<Text> nameText;   // what the slot holds ("COINS", "NUKE", a kind); may be absent
  Ref<Image> disc;      // the coloured disc behind the picture; may be absent

  static void describe(FieldTable<SpinRewardItem>& f);

  // The slot takes the reward (the record itself: the wheel grants what the slot shows).
  void InitItem(std::shared_ptr<RewardData> info);
  const std::shared_ptr<RewardData>& data() const { return data_; }

 private:
  std::shared_ptr<RewardData> data_;
};

}  // namespace lh
