#include "game/units/EnemyHealthBar.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/units/Unit.h"

namespace lh {

LH_DEFINE_COMPONENT(EnemyHealthBar)

void EnemyHealthBar::onEnable() {
  // A new life starts full; a glide left from the last one must not carry on into it.
  tweens::kill(id());
  fillAmount = 1;
  lateUpdate();
}

void EnemyHealthBar::onDisable() { tweens::kill(id()); }

void EnemyHealthBar::start() {
  holder = gameObject().getComponentInParent<Unit>();
  Unit* unit = holder.get();
  if (!unit) return;
  maxHealth = unit->data ? unit->data->health : 0;
  if (BodyPart* part = unit->TakeDamageObject()) {
    Ref<EnemyHealthBar> self(this);
    part->ON_EFFECT_START.add([self] { if (EnemyHealthBar* bar = self.get()) bar->OnHit(); }, this);
  }
}

void EnemyHealthBar::lateUpdate() {
  if (WorldBar* bar = healthImg.get()) bar->value = fillAmount;
}

void EnemyHealthBar::OnHit() {
  Unit* unit = holder.get();
  if (!unit) return;
  if (unit->data) maxHealth = unit->data->health;
  const float health = unit->currentHealth();  // tells the death of a killing hit at once
  const float share = maxHealth > 0 ? health / maxHealth : 0;
  // A unit that died of this hit may have left the field already: its bar starts full next life.
  if (!isActiveAndEnabled()) return;
  tweens::kill(id());
  tweens::to<float>(id(), &fillAmount, share, kGlideSeconds);
}

}  // namespace lh
