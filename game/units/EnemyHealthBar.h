#pragma once
// EnemyHealthBar: the bar floating over a unit that shows its health. On every hit of its unit
// the bar glides to the new share of the full health over half a second. Reading the health on
// each hit means a unit that carries a bar tells its death during the killing hit. What draws
// is the bar image (a world bar, which always faces the camera); this shows fillAmount on it.

#include "engine/core/TypeInfo.h"
#include "engine/render/WorldBar.h"

namespace lh {

class Unit;

class EnemyHealthBar : public Component {
  LH_COMPONENT(EnemyHealthBar, Component)
 public:
  static constexpr float kGlideSeconds = 0.5f;  // game time from a hit to the bar's new value

  Ref<WorldBar> healthImg;  // the bar drawn (authored); its value follows fillAmount
  // Share of the health shown, 0..1.
  float fillAmount = 1;
  // The unit above the bar and its health when full (read again at every hit: a pooled unit's
  // next life, or the turret's raised maximum, may have another).
  Ref<Unit> holder;
  float maxHealth = 0;

  static void describe(FieldTable<EnemyHealthBar>& f) { f.field("healthImg", &EnemyHealthBar::healthImg); }

  void onEnable() override;
  void onDisable() override;
  void start() override;
  void lateUpdate() override;

 private:
  void OnHit();
};

}  // namespace lh
