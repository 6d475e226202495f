/*
 * Ties a component's fields to one voice in the world's AudioSystem. Starting a sound keeps its
 * voice id and the volume sent with it; update then compares the current volume with that one and
 * sends only changes, so edits to volume, mute or channel reach a playing sound. One-shots keep no
 * id, so stopping or disabling the source does not cut them off.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(AudioSource)

void AudioSource::describe(FieldTable<AudioSource>& f) {
  f.field("clip", &AudioSource::clip).names("sound")
      .field("loop", &AudioSource::loop)
      .field("volume", &AudioSource::volume)
      .field("mute", &AudioSource::mute)
      .field("playOnEnable", &AudioSource::playOnEnable)
      .field("channel", &AudioSource::channel);
}

// A volume of 0.6 on a channel at 0.5 gives 0.3; the master volume is left to the backend.
float AudioSource::effectiveVolume() const {
  return mute ? 0.0f : volume * AudioSystem::of(world()).channelVolume(channel);
}

void AudioSource::play() {
  AudioSystem& audio = AudioSystem::of(world());
  if (voice_) audio.stop(voice_);
  // Clamped as in update, so the comparison there does not see a change that is only the clamping.
  applied_ = std::clamp(effectiveVolume(), 0.0f, 1.0f);
  voice_ = audio.play(clip, applied_, loop);
}

void AudioSource::stop() {
  if (voice_) AudioSystem::of(world()).stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const { return voice_ && AudioSystem::of(world()).isPlaying(voice_); }

void AudioSource::playOneShot(const std::string& clipName, float volumeScale) {
  if (mute) return;
  AudioSystem::of(world()).play(clipName, std::clamp(effectiveVolume() * volumeScale, 0.0f, 1.0f), false);
}

void AudioSource::onEnable() {
  voice_ = 0;
  if (playOnEnable && !clip.empty()) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::update() {
  if (!voice_) return;
  const float v = std::clamp(effectiveVolume(), 0.0f, 1.0f);
  if (v != applied_) {
    AudioSystem::of(world()).backend().setVolume(voice_, v);
    applied_ = v;
  }
}

}  // namespace lh
