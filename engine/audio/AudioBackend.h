#pragma once
// AudioBackend: where sounds go. The device backend plays them through SDL2's audio; the
// null backend swallows them when no device opens (the game carries on silently); the
// recording backend notes what was played, when and how loud, for tests.

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoftwareMixer.h"

#include <memory>
#include <string>

namespace lh {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual std::string name() const = 0;
  // A voice playing `clip`; 0 when nothing plays.
  virtual VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) = 0;
  virtual void stop(VoiceId voice) = 0;
  virtual void setVolume(VoiceId voice, float volume) = 0;
  virtual bool isPlaying(VoiceId voice) const = 0;
  virtual void stopAll() = 0;
  virtual void setMasterVolume(float volume) = 0;  // 0..1, 0 = muted
  // Once a frame with the real seconds that passed.
  virtual void update(float /*dt*/) {}
};

class NullAudioBackend final : public AudioBackend {
 public:
  std::string name() const override { return "none"; }
  VoiceId play(std::shared_ptr<const AudioClip>, float, bool) override { return 0; }
  void stop(VoiceId) override {}
  void setVolume(VoiceId, float) override {}
  bool isPlaying(VoiceId) const override { return false; }
  void stopAll() override {}
  void setMasterVolume(float) override {}
};

}  // namespace lh
