/*
 * Binds one wheel slot to a reward record and fills whichever of its widgets are present from that
 * record.
 */
#include "game/interface/SpinRewardItem.h"

#include "game/interface/RewardLook.h"

#include <fmt/format.h>

namespace lh {

LH_DEFINE_COMPONENT(SpinRewardItem)

void SpinRewardItem::describe(FieldTable<SpinRewardItem>& f) {
  f.field("icon", &SpinRewardItem::icon)
      .field("amountText", &SpinRewardItem::amountText)
      .field("nameText", &SpinRewardItem::nameText)
      .field("disc", &SpinRewardItem::disc);
}

void SpinRewardItem::InitItem(std::shared_ptr<RewardData> info) {
  data_ = std::move(info);
  if (!data_) return;
  const RewardData& r = *data_;
  if (Text* t = amountText.get()) {
    t->gameObject().setActive(true);
    // A unit reads x1 whatever its amount; 50 coins read x50.
    t->setText(r.rewardType == RewardType::Unit ? "x1" : fmt::format("x{}", r.amount));
  }
  if (Text* t = nameText.get()) t->setText(RewardLook::Caption(r));
  // Comes after the caption is set, since showing a picture hides that text.
  RewardLook::ShowIcon(r, icon.get(), nameText.get());
  if (Image* d = disc.get()) d->colour = RewardLook::Colour(r);
}

}  // namespace lh
