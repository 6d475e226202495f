#pragma once
// CapturingAudioBackend: the game's sound mixed as a device would play it, but into memory,
// a frame's worth each time the world's frame passes: for recording a video of play that has
// no sound device (off screen, headless). The mixed stereo samples wait until taken.

#include "engine/audio/AudioBackend.h"

#include <vector>

namespace lh {

class CapturingAudioBackend final : public AudioBackend {
 public:
  static constexpr int kRate = 44100;  // frames a second

  std::string name() const override { return "capture"; }
  VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override {
    return mixer_.play(std::move(clip), volume, loop);
  }
  void stop(VoiceId voice) override { mixer_.stop(voice); }
  void setVolume(VoiceId voice, float volume) override { mixer_.setVolume(voice, volume); }
  bool isPlaying(VoiceId voice) const override { return mixer_.isPlaying(voice); }
  void stopAll() override { mixer_.stopAll(); }
  void setMasterVolume(float volume) override { mixer_.setMasterVolume(volume); }
  // Mixes `dt` seconds more (whole sample frames; the fractions carried over).
  void update(float dt) override;

  // The samples mixed since the last take (left, right interleaved), handed over and forgotten.
  std::vector<float> take();

 private:
  SoftwareMixer mixer_{kRate};
  std::vector<float> pending_;
  double owed_ = 0;  // sample frames due but not yet mixed (below one)
};

}  // namespace lh
