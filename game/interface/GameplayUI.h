#pragma once
// GameplayUI: the battle's head-up display: the level number, the energy bar and count, one
// button per equipped unit kind (cheapest first), the two booster buttons, the battle speed
// control with its gauge needle, the enemy spawn progress, the energy refill offer that pulses
// while energy runs low, and the pause button. Rebuilt each time it is shown.

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/interface/BoosterItemUI.h"
#include "game/interface/UIScene.h"
#include "game/interface/UnitButton.h"
#include "game/data/Wave.h"
#include "game/interface/WarningItem.h"

#include <vector>

namespace lh {

class GameplayUI : public UIScene {
  LH_COMPONENT(GameplayUI, UIScene)

 public:
  static constexpr int kEnergyIconAt = 50;         // the energy icon shows from this much energy up
  static constexpr float kEnergyTweenTime = 0.5f;  // seconds for the bar to reach a new value
  static constexpr float kPulseScale = 1.2f;       // the refill button's pulse
  static constexpr float kPulseTime = 0.5f;
  static constexpr float kNeedleTime = 0.25f;      // seconds for the speed needle to turn
  static constexpr float kSpawnTweenTime = 0.3f;
  static constexpr float kMaxButtonSpacing = 112;  // canvas units between unit button centres
  // The level title blinks in at the start in warm gold, which reads on its dark panel.
  static constexpr glm::vec4 kLevelTitleColour{1, 0.82f, 0.3f, 1};

  Ref<Slider> energySlider;      // 0..1
  Ref<Text> energyText;          // "current/maximum"
  Ref<Text> levelText;
  Ref<Text> speedUpText;
  Ref<GameObject> unitParent;    // container of the unit buttons
  Ref<UnitButton> unitButton;    // template of a unit button
  Ref<BoosterItemUI> unitBooster;
  Ref<BoosterItemUI> kitBooster;
  std::vector<Ref<WarningItem>> warningItems;
  Ref<GameObject> energyIcon;    // shown from kEnergyIconAt energy up
  Ref<GameObject> adsIcon;       // shown while the refill is offered (energy below the threshold)
  Ref<GameObject> energyBtn;     // the refill button; pulses while offered
  Ref<GameObject> speedUpArrow;  // hint that a faster speed is available
  Ref<GameObject> arrow;         // the speed gauge's needle
  Ref<Slider> spawnProgress;     // share of the level's enemies spawned, 0..1
  Ref<Text> waveText;            // "Wave 2/5": the wave being spawned (or, between two, the last one out)
  std::vector<glm::vec3> arrowAngles{{0, 0, 60}, {0, 0, 0}, {0, 0, -60}};  // needle per tier, Euler degrees
  std::vector<float> speedUps{1, 1.5f, 2};  // speed factor per tier, > 0

  int maxEnergy = 0;          // the level's starting energy
  std::vector<Ref<UnitButton>> unitButtons;
  int energyThresshold = 0;   // maxEnergy / 2: below it the refill is offered
  int speedUpIndex = 0;       // current tier

  static void describe(FieldTable<GameplayUI>& f);

  MenuName id() const override { return MenuName::Gameplay; }

  void Init();
  void OnEnergyChange(int amount);
  void SetSpawnProgress(float progress);
  void ClickSpeedUp();
  void SpeedUp(int index);
  void ResetEnergy();
  void ClickPause();
  void WarningAtPortal();

  // "Speed Up 1.5x"
  static std::string SpeedNotice(float factor);
  // The wave (1-based) that the `spawned`-th enemy of the level belongs to: the wave being
  // spawned, or the last one out while the next waits. 1 before the first enemy.
  static int RunningWave(const std::vector<Wave>& waves, int spawned);

  // Rebuilt when shown by the menu controller (or, with no controller, whenever enabled);
  // not when the scene wakes with every menu still to be hidden.
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  void InitSpeedUp();
  // Spaces the unit buttons across their row, at most kMaxButtonSpacing apart.
  void SpreadInRow();
  float rowWidth_ = -1;  // canvas units, the row width the buttons were spread for
};

}  // namespace lh
