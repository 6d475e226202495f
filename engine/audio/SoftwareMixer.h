#pragma once
// SoftwareMixer: adds up the playing voices into a stereo stream. Each voice plays a clip
// once or looped at a volume, resampled to the output rate. After the master volume a
// limiter rides the gain down the moment the sum would pass its threshold and lets it
// recover slowly, so however many sounds play at once the output never clips.
// A streamed clip is read a window at a time into its voice's own buffer, made when the voice
// starts, so the sound thread never allocates.
// Not thread-safe by itself: the device backend locks around it.

#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace lh {

using VoiceId = uint32_t;  // 0 = no voice

class SoftwareMixer {
 public:
  static constexpr float kThreshold = 0.9f;  // output level the limiter holds the peak to
  static constexpr int kMaxVoices = 48;      // beyond this the oldest one-shot voice gives way
  static constexpr size_t kStreamWindow = 4096;  // samples of a streamed clip read at a time

  explicit SoftwareMixer(int outputRate = 44100) : rate_(outputRate) {}
  void setOutputRate(int rate) { rate_ = rate > 0 ? rate : 44100; }
  int outputRate() const { return rate_; }

  VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop);
  void stop(VoiceId id);
  void stopAll() { voices_.clear(); }
  void setVolume(VoiceId id, float volume);
  bool isPlaying(VoiceId id) const;
  size_t voiceCount() const { return voices_.size(); }
  void setMasterVolume(float v) { master_ = v < 0 ? 0 : v; }
  float masterVolume() const { return master_; }

  // Fills `frames` stereo frames (left, right interleaved) and moves every voice on.
  void mix(float* out, int frames);
  float limiterGain() const { return gain_; }

 private:
  struct Voice {
    VoiceId id;
    std::shared_ptr<const AudioClip> clip;
    double position;  // in clip samples
    float volume;
    bool loop;
    std::vector<float> window;  // a streamed clip's samples [windowStart, windowStart + size)
    size_t windowStart = 0;
  };
  static float sampleAt(Voice& v, size_t k);  // k < the clip's length
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
  int rate_;
  float master_ = 1;
  float gain_ = 1;  // the limiter's current gain
};

}  // namespace lh
