#pragma once
// Barrie: a barrier the player sets in the enemies' way. It stands still and soaks up blows:
// a hit makes it shake and thud (a second hit while it still shakes adds neither), and it
// falls when its health runs out. The bomb and electric barriers build on it.

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "game/units/AudioManager.h"
#include "game/units/Unit.h"

namespace lh {

class Barrie : public Unit, public IAudioEmitter<GameplaySound> {
  LH_COMPONENT(Barrie, Unit)
 public:
  static constexpr float kPreviewScale = 0.7f;

  GameplaySound soundType = GameplaySound::BarrieTakeDamage;  // the thud of a hit
  // The hit shake: seconds, largest offset in metres, swings per second, randomness degrees.
  float duration = 0.5f;
  float strength = 0.2f;
  int vibrato = 10;
  float randomness = 90;
  bool isOnEffect = false;  // a hit shake is running
  Ref<AudioSource> source;  // the audio source on its object, found when created

  static void describe(FieldTable<Barrie>& f) {
    f.field("soundType", &Barrie::soundType)
        .field("duration", &Barrie::duration)
        .field("strength", &Barrie::strength)
        .field("vibrato", &Barrie::vibrato)
        .field("randomness", &Barrie::randomness);
  }

  // Always the barrier's own sound, whatever is asked.
  void PlaySound(GameplaySound type) override;
  AudioSource* Source() override { return source.get(); }
  void StopSound() override;

  void Preview() override;
  void OnTakedDamage() override;
  void OnEffectEnd() override {}

  void awake() override;
  void onEnable() override;
  void fixedUpdate() override {
    if (ready) currentHealth();
  }

 private:
  Tween shake_;
};

}  // namespace lh
