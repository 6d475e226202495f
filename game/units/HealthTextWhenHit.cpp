/*
 * Fills in a pooled damage number from one hit and runs its animation on two independent tweens,
 * one for scale and one for height; the climb's end despawns the object.
 */
#include "game/units/HealthTextWhenHit.h"

#include "engine/core/ObjectPool.h"
#include "engine/tween/Tweens.h"

#include <fmt/format.h>

namespace lh {

LH_DEFINE_COMPONENT(HealthTextWhenHit)

void HealthTextWhenHit::Play(const DamageInfo& info) {
  damageInfo = info;
  healthText = fmt::format("{}", info.damage);  // the shortest form that reads back the same
  if (WorldText* text = label.get()) text->text = healthText;
  const bool critical = info.attackType == AttackType::Critical;
  if (GameObject* icon = criticalIcon.get()) icon->setActive(critical);
  scale = critical ? 1.8f : 3.5f;
  // Both kinds are gone after 0.3 s (0.1 + 0.2 or 0.15 + 0.15), well before the 1 s climb ends.
  timeUp = critical ? 0.1f : 0.15f;
  timeDown = critical ? 0.2f : 0.15f;

  Transform& t = transform();
  const float down = timeDown;
  tweens::scale(t, scale, timeUp).onComplete([&t, down] { tweens::scale(t, 0.0f, down); });
  Ref<GameObject> self(&gameObject());
  tweens::moveY(t, t.position().y + kRiseHeight, kRiseSeconds).onComplete([self] {
    if (GameObject* o = self.get()) o->world().system<ObjectPool>().despawn(o);
  });
}

}  // namespace lh
