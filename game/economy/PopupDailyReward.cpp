/*
 * Lays out a grid of daily prizes and pays out the one that is due. Init makes a card for each day
 * but the last, which has a separate card of its own, and LayoutCards places them. The profile's
 * dailyRewardDay sets the state of the cards and picks the prize in Claim, which advances it,
 * pays, marks the card and saves. ClaimX2 reaches the same Claim through a rewarded advertisement,
 * with a multiple of 2.
 */
#include "game/economy/PopupDailyReward.h"

#include "game/data/PlayerProfile.h"
#include "game/economy/EconomyData.h"
#include "game/interface/MenuServices.h"
#include "game/interface/RewardClaim.h"
#include "game/interface/UIController.h"

#include <algorithm>

#include <fmt/format.h>

namespace lh {

LH_DEFINE_COMPONENT(PopupDailyReward)

void PopupDailyReward::describe(FieldTable<PopupDailyReward>& f) {
  f.field("content", &PopupDailyReward::content)
      .field("itemPrefab", &PopupDailyReward::itemPrefab)
      .field("lastDayPrefab", &PopupDailyReward::lastDayPrefab)
      .field("cardSpacing", &PopupDailyReward::cardSpacing)
      .field("cardsPerRow", &PopupDailyReward::cardsPerRow);
}

// Days count from 0. With next = 2, days 0 and 1 are Unlocked, day 2 is Selected and day 3 is
// Locked.
ItemState PopupDailyReward::StateOf(int day, int next) {
  return day < next ? ItemState::Unlocked : day == next ? ItemState::Selected : ItemState::Locked;
}

void PopupDailyReward::Init() {
  if (initialized_) return;
  config = EconomyData::dailyRewards();
  PlayerProfile* p = EconomyData::profile();
  if (!config || !p) return;
  // Set only once the config and the profile are both there, so a call that came too early can be
  // repeated.
  initialized_ = true;
  const int next = p->UserData().dailyRewardDay;
  const int days = static_cast<int>(config->items.size());
  DailyRewardItemUI* tmpl = itemPrefab.get();
  GameObject* into = content.get();
  // The bound leaves out the last day: 7 items make cards for days 0 to 5, and an empty list makes
  // none.
  for (int i = 0; i + 1 < days; ++i) {
    if (!tmpl || !into || !config->items[i]) break;
    GameObject* copy = world().instantiate(tmpl->gameObject(), &into->transform(), true);
    DailyRewardItemUI* card = copy ? copy->getComponent<DailyRewardItemUI>() : nullptr;
    if (!card) continue;
    card->InitItem(*config->items[i], StateOf(i, next), false, nullptr);
    itemsUI.push_back(card);
  }
  if (DailyRewardItemUI* last = lastDayPrefab.get(); last && days > 0 && config->items.back())
    last->InitItem(*config->items.back(), StateOf(days - 1, next), false, nullptr);
  LayoutCards();
}

void PopupDailyReward::LayoutCards() {
  GameObject* into = content.get();
  auto* area = into ? into->getComponent<RectTransform>() : nullptr;
  if (!area) return;
  const int perRow = std::max(1, cardsPerRow);
  const float width = area->size().x;
  // The gaps come off the width before it is divided: 3 cards in a width of 320 with a spacing of
  // 10 lose 20 to two gaps and are 100 wide each.
  const float cardW = (width - cardSpacing * float(perRow - 1)) / float(perRow);
  for (size_t i = 0; i < itemsUI.size(); ++i) {
    auto* rt = itemsUI[i] ? itemsUI[i]->gameObject().getComponent<RectTransform>() : nullptr;
    if (!rt) continue;
    // With anchors and pivot at the top left, positions run right and down from that corner, hence
    // the negative y below. At 3 cards per row, index 4 lands in column 1 of row 1.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
    rt->sizeDelta.x = cardW;
    const int col = int(i) % perRow, row = int(i) / perRow;
    rt->anchoredPosition = {float(col) * (cardW + cardSpacing), -float(row) * (rt->sizeDelta.y + cardSpacing)};
  }
}

void PopupDailyReward::Claim(int multiple) {
  PlayerProfile* p = EconomyData::profile();
  if (!config) config = EconomyData::dailyRewards();
  if (!p || !config) return;
  // One prize a calendar day: the popup opened again the same day hands out nothing more.
  if (!p->IsDailyRewardReady()) {
    MenuServices::Notice(kComeBackNotice);
    return;
  }
  // The day is kept from before the increment, because the prize, the card and the logged event
  // all belong to the day being claimed.
  const int day = p->UserData().dailyRewardDay;
  const int days = static_cast<int>(config->items.size());
  if (day < 0 || day >= days || !config->items[day]) return;
  p->UserData().dailyRewardDay += 1;
  if (UIController* c = UIController::Instance()) c->CloseMenu(true);
  const DailyRewardData& reward = *config->items[day];
  RewardClaim::ClaimReward(reward, multiple, nullptr, reward.rewardType != RewardType::Gold, false);
  DailyRewardItemUI* card = day == days - 1                 ? lastDayPrefab.get()
                            : day < int(itemsUI.size()) ? itemsUI[day].get()
                                                        : nullptr;
  if (card) card->SetState(ItemState::Unlocked);
  // If now is set, it supplies the time in place of the system clock. The save follows the changes
  // to both the day and the time, so it covers the two together.
  p->UserData().lastDailyReward = now ? now() : DateTime::Now();
  p->OnSaveDataModified();
  MenuServices::LogEvent(fmt::format("Daily_Reward_Day_{}", day));
}

void PopupDailyReward::OnClickClose() {
  if (UIController* c = UIController::Instance()) c->CloseMenu(true);
}

void PopupDailyReward::ClaimX2() {
  if (PlayerProfile* p = EconomyData::profile(); p && !p->IsDailyRewardReady()) {
    MenuServices::Notice(kComeBackNotice);  // no advertisement for a prize that is not due
    return;
  }
  Ref<PopupDailyReward> self(this);
  MenuServices::ShowRewarded([self] {
    // Claim checks again that the prize is due, which matters because time passes while the
    // advertisement runs.
    if (PopupDailyReward* popup = self.get()) popup->Claim(2);
    MenuServices::LogEvent("watch_ads_for_x2_daily");
  });
}

}  // namespace lh
