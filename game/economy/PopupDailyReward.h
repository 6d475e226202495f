#pragma once
// PopupDailyReward: the daily reward popup: one card per configured day (the last one larger)
// and the claim of today's prize, plain or doubled after a rewarded advertisement. A claim
// moves the player on to the next day; the cards are built once per run.

#include "game/data/DailyRewardConfig.h"
#include "game/data/DateTime.h"
#include "game/economy/DailyRewardItemUI.h"
#include "game/interface/PopUp.h"

#include <functional>
#include <vector>

namespace lh {

class PopupDailyReward : public PopUp {
  LH_COMPONENT(PopupDailyReward, PopUp)
 public:
  Ref<GameObject> content;                    // where the day cards are made
  Ref<DailyRewardItemUI> itemPrefab;          // card of an ordinary day (outside `content`)
  Ref<DailyRewardItemUI> lastDayPrefab;       // the last day's card, part of the popup
  std::vector<Ref<DailyRewardItemUI>> itemsUI;  // the ordinary cards, in day order
  DailyRewardConfig* config = nullptr;
  float cardSpacing = 10;                     // canvas units between the ordinary cards
  int cardsPerRow = 3;                        // >= 1
  std::function<DateTime()> now = [] { return DateTime::Now(); };  // the local clock a claim is dated by

  static void describe(FieldTable<PopupDailyReward>& f);

  MenuName id() const override { return MenuName::DailyReward; }

  void Init();
  static constexpr const char* kComeBackNotice = "Come back tomorrow for your next reward";

  void Claim(int multiple);
  void ClaimX2();
  // The close button: the popup leaves and the menu beneath comes back.
  void OnClickClose();

  void start() override { Init(); }

 private:
  static ItemState StateOf(int day, int next);
  void LayoutCards();
  bool initialized_ = false;
};

}  // namespace lh
