#pragma once
// InfoPanel: the statistics of one unit kind at one level (attack, health, attack speed,
// range and the level), shared by the shop and the unit information popup. It can also show
// an upgrade's gain as "old -> new".

#include "engine/core/TypeInfo.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerUnitDataDetail.h"

namespace lh {

class InfoPanel : public Component {
  LH_COMPONENT(InfoPanel, Component)
 public:
  Ref<Text> atkText, hpText, speedText, rangeText, levelText;
  Ref<Text> nameText;  // the kind's name; may be absent

  static void describe(FieldTable<InfoPanel>& f);

  // The record's four statistics (shortest decimal form), then the player's level of the kind.
  void ChangeUnitInfo(const PlayerUnitDataDetail& unit);
  // Each statistic becomes "current -> new".
  void ChangeUpgradeInfo(const PlayerUnitDataDetail& unit);
  void ChangeLevelText(int level);
  void ShowInfoPopup();
  void HideInfoPanel();

  // The shortest decimal text of a statistic ("112.5", "900").
  static std::string Number(float value);
};

}  // namespace lh
