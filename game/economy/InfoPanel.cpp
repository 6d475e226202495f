/*
 * Shows a unit's name, level and battle figures, and can add the figures after an upgrade beside
 * the current ones. ChangeUnitInfo writes the texts afresh, and ChangeUpgradeInfo then extends
 * them. The popup methods only forward to the menu controller and do nothing without one.
 */
#include "game/economy/InfoPanel.h"

#include "game/data/PlayerProfile.h"
#include "game/economy/EconomyData.h"
#include "game/foundation/Helper.h"
#include "game/interface/UIController.h"

#include <fmt/format.h>

namespace lh {

LH_DEFINE_COMPONENT(InfoPanel)

void InfoPanel::describe(FieldTable<InfoPanel>& f) {
  f.field("atkText", &InfoPanel::atkText)
      .field("hpText", &InfoPanel::hpText)
      .field("speedText", &InfoPanel::speedText)
      .field("rangeText", &InfoPanel::rangeText)
      .field("levelText", &InfoPanel::levelText)
      .field("nameText", &InfoPanel::nameText);
}

// The format gives the shortest text that reads back as the same float, so 0.1f shows as "0.1"
// without stray digits.
std::string InfoPanel::Number(float value) { return fmt::format("{}", value); }

void InfoPanel::ChangeUnitInfo(const PlayerUnitDataDetail& unit) {
  if (Text* t = nameText.get()) t->setText(Helper::KindDisplayName(enumName(unit.id)));
  if (Text* t = atkText.get()) t->setText(Number(unit.attackData.attackDamage));
  if (Text* t = hpText.get()) t->setText(Number(unit.health));
  if (Text* t = speedText.get()) t->setText(Number(unit.attackData.attackSpeed));
  if (Text* t = rangeText.get()) t->setText(Number(unit.attackData.attackRange));
  // Without a profile the level text keeps what it showed before.
  if (PlayerProfile* p = EconomyData::profile()) ChangeLevelText(p->GetPlayerUnitLevel(unit.id));
}

// Call this after ChangeUnitInfo, because it appends to the text on show: "12" with a new value of
// 15 becomes "12 -> 15". A second call without a refresh would give "12 -> 15 -> 15".
void InfoPanel::ChangeUpgradeInfo(const PlayerUnitDataDetail& unit) {
  auto grow = [](const Ref<Text>& text, float value) {
    if (Text* t = text.get()) t->setText(t->text + " -> " + Number(value));
  };
  grow(atkText, unit.attackData.attackDamage);
  grow(hpText, unit.health);
  grow(speedText, unit.attackData.attackSpeed);
  grow(rangeText, unit.attackData.attackRange);
}

void InfoPanel::ChangeLevelText(int level) {
  if (Text* t = levelText.get()) t->setText(std::to_string(level));
}

void InfoPanel::ShowInfoPopup() {
  if (UIController* c = UIController::Instance()) c->ShowInfoPopup();
}

void InfoPanel::HideInfoPanel() {
  if (UIController* c = UIController::Instance()) c->CloseMenu(true);
}

}  // namespace lh
