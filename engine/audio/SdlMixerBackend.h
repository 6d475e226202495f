#pragma once
// SdlMixerBackend: sound through the machine's audio device. SDL2_mixer opens the device
// and hands us its stream; our SoftwareMixer fills it (so the limiter sees the whole mix)
// in the device's own format. Calls from the game lock the audio thread out briefly.

#include "engine/audio/AudioBackend.h"

#include <string>

namespace lh {

class SdlMixerBackend final : public AudioBackend {
 public:
  SdlMixerBackend() = default;
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  // Opens the default device; false (and the reason) when there is none.
  bool open(std::string* error);
  bool isOpen() const { return open_; }
  std::string name() const override { return "sdl2-mixer"; }
  int sampleRate() const { return rate_; }

  VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  bool isPlaying(VoiceId voice) const override;
  void stopAll() override;
  void setMasterVolume(float volume) override;

 private:
  static void fill(void* self, unsigned char* stream, int bytes);
  void close();

  SoftwareMixer mixer_;
  std::vector<float> scratch_;  // stereo float frames, reused by the audio thread
  bool open_ = false;
  int rate_ = 44100;
  int channels_ = 2;
  unsigned short format_ = 0;
};

}  // namespace lh
