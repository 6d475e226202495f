/*
 * Fills one daily reward card with its day, picture, amount and the faces for prize and state.
 * InitItem sets up the whole card and ends in SetState, which can later change the state face
 * alone. Texts and faces absent from the layout are skipped.
 */
#include "game/economy/DailyRewardItemUI.h"

#include "game/economy/EconomyData.h"
#include "game/interface/GameIcons.h"

#include <fmt/format.h>

namespace lh {

LH_DEFINE_COMPONENT(DailyRewardItemUI)

void DailyRewardItemUI::describe(FieldTable<DailyRewardItemUI>& f) {
  f.field("dayText", &DailyRewardItemUI::dayText)
      .field("coinText", &DailyRewardItemUI::coinText)
      .field("itemText", &DailyRewardItemUI::itemText)
      .field("boosterAmount", &DailyRewardItemUI::boosterAmount)
      .field("icon", &DailyRewardItemUI::icon)
      .field("nameShower", &DailyRewardItemUI::nameShower)
      .field("stateShower", &DailyRewardItemUI::stateShower);
}

void DailyRewardItemUI::InitItem(const DailyRewardData& data, ItemState state, bool, std::function<void()>) {
  Image* picture = icon.get();
  // The day's own icon goes in first and stays when the booster or unit record below cannot be
  // found.
  if (picture) picture->sprite = data.icon;
  // Days are stored from 0 and shown from 1, so day 0 reads "Day 1".
  if (Text* t = dayText.get()) t->setText(fmt::format("Day {}", data.day + 1));
  switch (data.rewardType) {
    case RewardType::Booster: {
      const BoosterConfig* boosters = EconomyData::boosters();
      auto b = boosters ? boosters->GetBoosterData(data.boosterId) : nullptr;
      if (picture && b) picture->sprite = b->icon;
      if (Text* t = boosterAmount.get()) t->setText(fmt::format("x{}", data.amount));
      break;
    }
    case RewardType::Unit: {
      const PlayerUnitConfig* units = EconomyData::playerUnits();
      auto u = units ? units->GetUnitDataDetail(data.unitId) : nullptr;
      if (picture && u) picture->sprite = u->icon;
      break;
    }
    case RewardType::Gold:
      if (Text* t = coinText.get()) t->setText(std::to_string(data.amount));
      break;
  }
  // This comes after the switch because a booster or unit may have replaced the sprite until then.
  GameIcons::Show(picture, nullptr);  // untinted, where the name has a picture
  if (UIShower* s = nameShower.get()) s->SingleShow(data.rewardType);
  SetState(state);
}

void DailyRewardItemUI::SetState(ItemState state) {
  if (UIShower* s = stateShower.get()) s->SingleShow(state);
}

}  // namespace lh
