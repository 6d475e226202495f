/*
 * Arms one lasting hit on start, plays its sound through the world's audio manager, and silences
 * the audio source found in awake when disabled.
 */
#include "game/combat/Electric.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/combat/AttackLookup.h"

namespace lh {

LH_DEFINE_COMPONENT(Electric)

void Electric::awake() { source = Component::gameObject().getComponent<AudioSource>(); }

void Electric::Attack() {
  // Comes first because the interval is read from AtkData; the sound is skipped too.
  if (!AtkData) return;
  CreateHitInfo(1 / AtkData->attackSpeed);
  PlaySound(GameplaySound::Electric);
}

void Electric::PlaySound(GameplaySound type) {
  if (AudioManager* audio = AttackLookup::Audio(world())) audio->PlaySound(*this, type);
}

void Electric::StopSound() {
  if (AudioSource* s = source.get()) s->stop();
}

}  // namespace lh
