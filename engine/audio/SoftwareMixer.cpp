/*
 * Mixes the playing voices into stereo frames at the output rate. play() adds a voice and returns
 * its id, by which the other calls find it again; mix() steps each voice through its clip, sums
 * the results, drops finished one-shots and then applies the master volume and the limiter. The
 * limiter's gain_ carries over from one mix() to the next, so its release continues across
 * buffers.
 */
#include "engine/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>

namespace lh {

VoiceId SoftwareMixer::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  if (!clip || clip->length() == 0) return 0;
  if (int(voices_.size()) >= kMaxVoices) {
    // New voices go to the back, so the first one-shot found is the oldest. Looping voices are not
    // pushed out; if all are loops, the new sound is refused with 0.
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
    if (oldest == voices_.end()) return 0;
    voices_.erase(oldest);
  }
  const VoiceId id = next_++;
  // The id skips 0 when the counter wraps, as 0 means no voice.
  if (next_ == 0) next_ = 1;
  Voice& v = voices_.emplace_back(Voice{id, std::move(clip), 0.0, std::max(0.0f, volume), loop, {}, 0});
  if (v.clip->stream) v.window.reserve(kStreamWindow);
  return id;
}

float SoftwareMixer::sampleAt(Voice& v, size_t k) {
  const AudioClip& c = *v.clip;
  if (!c.stream) return c.samples[k];
  if (k < v.windowStart || k - v.windowStart >= v.window.size()) {
    v.windowStart = k;
    v.window.resize(std::min(kStreamWindow, c.length() - k));
    c.stream->read(k, v.window.data(), v.window.size());
  }
  return v.window[k - v.windowStart];
}

void SoftwareMixer::stop(VoiceId id) {
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; }), voices_.end());
}

void SoftwareMixer::setVolume(VoiceId id, float volume) {
  for (Voice& v : voices_)
    if (v.id == id) v.volume = std::max(0.0f, volume);
}

bool SoftwareMixer::isPlaying(VoiceId id) const {
  return id && std::any_of(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
}

void SoftwareMixer::mix(float* out, int frames) {
  std::fill(out, out + size_t(frames) * 2, 0.0f);
  for (Voice& v : voices_) {
    const size_t n = v.clip->length();
    const double step = double(v.clip->sampleRate) / double(rate_);
    const double end = double(n);
    for (int i = 0; i < frames; ++i) {
      if (v.position >= end) {
        if (!v.loop) break;
        // Keeps the overshoot so a loop holds its pitch: with 1000 samples, position 1000.5
        // becomes 0.5.
        v.position = std::fmod(v.position, end);
      }
      const size_t k = size_t(v.position);
      const float frac = float(v.position - double(k));
      const float a = sampleAt(v, k);
      // At the last sample a loop blends into its first one, while a one-shot blends towards
      // silence.
      const float b = k + 1 < n ? sampleAt(v, k + 1) : (v.loop ? sampleAt(v, 0) : 0.0f);
      const float x = (a + (b - a) * frac) * v.volume;
      out[2 * i] += x;
      out[2 * i + 1] += x;
      v.position += step;
    }
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) { return !v.loop && v.position >= double(v.clip->length()); }),
                voices_.end());
  // Limiter: instant attack (a sample never leaves the threshold), release over ~0.25 s.
  const float recover = 1.0f - std::exp(-1.0f / (0.25f * float(rate_)));
  for (int i = 0; i < frames; ++i) {
    const float l = out[2 * i] * master_, r = out[2 * i + 1] * master_;
    const float peak = std::max(std::abs(l), std::abs(r));
    // A peak of 1.8 at gain 1 allows 0.9 / 1.8 = 0.5.
    const float allowed = peak * gain_ > kThreshold ? kThreshold / peak : 1.0f;
    if (allowed < gain_)
      gain_ = allowed;
    else
      gain_ += (1.0f - gain_) * recover;
    // The recovery step above may have raised the gain too far for this sample, so it is capped
    // again.
    if (peak * gain_ > kThreshold) gain_ = kThreshold / peak;
    out[2 * i] = l * gain_;
    out[2 * i + 1] = r * gain_;
  }
}

}  // namespace lh
