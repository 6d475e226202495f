/*
 * Shows and sells one step of an account-wide level held in the player's save data. Init repaints
 * the texts and the button face, and runs on enabling, after a step, and when update sees a
 * changed coin balance. OnClick pays with coins if they suffice and otherwise grants the step from
 * a rewarded callback.
 */
#include "game/economy/UpgradeItemUI.h"

#include "engine/core/Log.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SaveRepair.h"
#include "game/economy/EconomyData.h"
#include "game/interface/MenuServices.h"

#include <fmt/format.h>

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(UpgradeItemUI)

void UpgradeItemUI::describe(FieldTable<UpgradeItemUI>& f) {
  f.field("upgradeType", &UpgradeItemUI::type)
      .field("coinTxt", &UpgradeItemUI::coinTxt)
      .field("fromLvTxt", &UpgradeItemUI::fromLvTxt)
      .field("toLvTxt", &UpgradeItemUI::toLvTxt)
      .field("upgradeBtn", &UpgradeItemUI::upgradeBtn);
}

// Points into the live save data, so a write through it changes the saved level; null without a
// profile or for an unknown type.
int* UpgradeItemUI::level() const {
  PlayerProfile* p = EconomyData::profile();
  if (!p) return nullptr;
  switch (type) {
    case UpgradeType::ATK: return &p->UserData().atkLevel;
    case UpgradeType::HP: return &p->UserData().hpLevel;
  }
  return nullptr;
}

void UpgradeItemUI::Init() {
  int* lv = level();
  const PlayerUnitConfig* units = EconomyData::playerUnits();
  PlayerProfile* p = EconomyData::profile();
  if (!lv || !units || !p) return;
  const int price = units->GetCoinToUpgrade(*lv);
  if (Text* t = coinTxt.get()) t->setText(std::to_string(price));
  if (Text* t = fromLvTxt.get()) t->setText(fmt::format("Lv{}", *lv));
  if (Text* t = toLvTxt.get()) t->setText(fmt::format("Lv{}", *lv + 1));
  // Holding exactly the price shows the coin face, matching the test in OnClick.
  if (UIShower* s = upgradeBtn.get()) s->SingleShow(p->Coin() < price ? UpgradeWay::Ads : UpgradeWay::Coin);
}

void UpgradeItemUI::onEnable() {
  Init();
  if (PlayerProfile* p = EconomyData::profile()) previousCoin = p->Coin();
}

void UpgradeItemUI::update() {
  PlayerProfile* p = EconomyData::profile();
  if (!p || p->Coin() == previousCoin) return;
  Init();
  previousCoin = p->Coin();
}

void UpgradeItemUI::OnClick() {
  int* lv = level();
  const PlayerUnitConfig* units = EconomyData::playerUnits();
  PlayerProfile* p = EconomyData::profile();
  if (!lv) {
    log::error("UpgradeItemUI: type not found");
    return;
  }
  if (!units || !p) return;
  // Read before the level rises, since lv is live and would then price the following step.
  const int price = units->GetCoinToUpgrade(*lv);
  if (p->Coin() >= price) {
    *lv = std::min(*lv, SaveRepair::kMaxLevel - 1) + 1;
    p->OnSaveDataModified();
    p->SetCoin(p->Coin() - price);
    Init();
    EconomyData::playSound(UISound::UpgradeUnitClick);
    return;
  }
  Ref<UpgradeItemUI> self(this);
  // The type is copied so that the reward can be granted even when the widget is gone.
  const UpgradeType kind = type;
  MenuServices::ShowRewarded([self, kind] {
    UpgradeItemUI* widget = self.get();
    PlayerProfile* profile = EconomyData::profile();
    if (!profile) return;
    int& level = kind == UpgradeType::ATK ? profile->UserData().atkLevel : profile->UserData().hpLevel;
    // Capping before adding keeps a level already at kMaxLevel there: it drops to one below, then
    // gains one.
    level = std::min(level, SaveRepair::kMaxLevel - 1) + 1;
    profile->OnSaveDataModified();
    // No coins changed hands, so update would not notice this step.
    if (widget) widget->Init();
    EconomyData::playSound(UISound::UpgradeUnitClick);
    MenuServices::LogEvent(kind == UpgradeType::ATK ? "watch_ads_for_upgrade_ATK" : "watch_ads_for_upgrade_HP");
  });
}

}  // namespace lh
