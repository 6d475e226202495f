#include "game/units/Barrie.h"

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace lh {

LH_DEFINE_COMPONENT(Barrie)

void Barrie::awake() { source = gameObject().getComponent<AudioSource>(); }

void Barrie::onEnable() {
  // A shake cut short by the last fall would otherwise keep every later hit still.
  shake_.kill();
  isOnEffect = false;
}

void Barrie::PlaySound(GameplaySound) {
  if (AudioManager* audio = world().findObjectOfType<AudioManager>()) audio->PlaySound(*this, soundType);
}

void Barrie::StopSound() {
  if (AudioSource* s = source.get()) s->stop();
}

void Barrie::OnTakedDamage() {
  if (isOnEffect) return;
  PlaySound(soundType);
  isOnEffect = true;
  Ref<Barrie> self(this);
  shake_ = tweens::shakePosition(transform(), duration, strength, vibrato, randomness, false, true).onComplete([self] {
    if (Barrie* b = self.get()) b->isOnEffect = false;
  });
}

void Barrie::Preview() {
  ShowMaterial(MaterialMode::Tinted);  // the stage supplies its tint
  transform().setLocalScale(glm::vec3(kPreviewScale));
}

}  // namespace lh
