#pragma once
// SdlAudioBackend: sound through the machine's audio device, opened with SDL's own audio.
// Every sound is synthesised and mixed by our SoftwareMixer (so the limiter sees the whole
// mix), which fills the device's stream in its own rate and channel count. Calls from the
// game lock the audio thread out briefly.

#include "engine/audio/AudioBackend.h"

#include <string>

namespace lh {

class SdlAudioBackend final : public AudioBackend {
 public:
  SdlAudioBackend() = default;
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // Opens the default device; false (and the reason) when there is none.
  bool open(std::string* error);
  bool isOpen() const { return open_; }
  std::string name() const override { return "sdl2-audio"; }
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
  unsigned int device_ = 0;  // SDL_AudioDeviceID; 0 = none
};

}  // namespace lh
