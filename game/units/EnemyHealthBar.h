#pragma once
// EnemyHealthBar: the bar floating over a unit that shows its health. On every hit of its unit
// the bar glides to the new share of the maximum health over half a second. Reading the
// health on each hit means a unit that carries a bar tells its death during the killing hit.
// The bar faces the camera; its drawing belongs to the renderer (fillAmount is what it draws).

#include "engine/core/TypeInfo.h"

namespace lh {

class Unit;

class EnemyHealthBar : public Component {
  LH_COMPONENT(EnemyHealthBar, Component)
 public:
  static constexpr float kGlideSeconds = 0.5f;  // game time from a hit to the bar's new value

  // Share of the health shown, 0..1 (the image's fill amount).
  float fillAmount = 1;
  // The unit above the bar and its health when full; set on the bar's first frame.
  Ref<Unit> holder;
  float maxHealth = 0;

  static void describe(FieldTable<EnemyHealthBar>&) {}

  void onEnable() override;
  void start() override;

 private:
  void OnHit();
};

}  // namespace lh
