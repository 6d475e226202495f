#pragma once
// AudioSource: a sound that belongs to an object: a clip played once or looped at a volume,
// muted or not. It starts when enabled if playOnEnable, and stops when disabled or
// destroyed (a pooled object falls silent when parked).
//   { "type": "AudioSource", "clip": "fire", "loop": true, "volume": 0.6 }

#include "engine/audio/SoftwareMixer.h"
#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

#include <string>

namespace lh {

class AudioSource : public Component {
  LH_COMPONENT(AudioSource, Component)
 public:
  std::string clip;
  bool loop = false;
  float volume = 1;  // 0..1
  bool mute = false;
  bool playOnEnable = false;
  int channel = 0;  // the AudioSystem channel whose volume scales this source's, 0..kChannels-1

  static void describe(FieldTable<AudioSource>& f);

  void play();  // from the start (a playing sound is restarted)
  void stop();
  bool isPlaying() const;
  // Plays another clip once on top, at this source's volume (its own sound goes on).
  void playOneShot(const std::string& clipName, float volumeScale = 1);

  void onEnable() override;
  void onDisable() override;
  void update() override;

 private:
  // The volume the voice plays at: this source's within its channel's.
  float effectiveVolume() const;
  VoiceId voice_ = 0;
  float applied_ = -1;  // volume last sent to the voice
};

}  // namespace lh
