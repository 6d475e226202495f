#include "game/units/EnemyHealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/units/Unit.h"

namespace lh {

LH_DEFINE_COMPONENT(EnemyHealthBar)

void EnemyHealthBar::onEnable() { fillAmount = 1; }

void EnemyHealthBar::start() {
  holder = gameObject().getComponentInParent<Unit>();
  Unit* unit = holder.get();
  if (!unit) return;
  maxHealth = unit->data ? unit->data->health : 0;
  // TODO(rendering): draw with the main camera and turn to face it every frame.
  if (BodyPart* part = unit->TakeDamageObject()) {
    Ref<EnemyHealthBar> self(this);
    part->ON_EFFECT_START.add([self] { if (EnemyHealthBar* bar = self.get()) bar->OnHit(); }, this);
  }
}

void EnemyHealthBar::OnHit() {
  Unit* unit = holder.get();
  if (!unit) return;
  const float health = unit->currentHealth();  // tells the death of a killing hit at once
  const float share = maxHealth > 0 ? health / maxHealth : 0;
  tweens::to<float>(id(), &fillAmount, share, kGlideSeconds);
}

}  // namespace lh
