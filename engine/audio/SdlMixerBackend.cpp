/*
 * Feeds the sound device from the software mixer. open() starts SDL audio and hooks fill() in as
 * the music callback, which runs on the audio thread, pulls stereo float frames out of mixer_ and
 * converts them to the device's sample format and channel count. The voice methods run on the
 * caller's thread but touch the same mixer_, so they hold AudioLock while they do. deviceTaken
 * keeps a second backend from opening until close() gives the device back.
 */
#include "engine/audio/SdlMixerBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cstring>

namespace lh {

namespace {
// SDL2_mixer has one device per process.
bool deviceTaken = false;

struct AudioLock {
  AudioLock() { SDL_LockAudio(); }
  ~AudioLock() { SDL_UnlockAudio(); }
};
}  // namespace

SdlMixerBackend::~SdlMixerBackend() { close(); }

bool SdlMixerBackend::open(std::string* error) {
  if (open_) return true;
  if (deviceTaken) {
    if (error) *error = "the sound device is already in use by this game";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    if (error) *error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int freq = 0, channels = 0;
  Uint16 format = 0;
  // The device may settle on another rate or channel count than was asked for, so the real values
  // are read back.
  Mix_QuerySpec(&freq, &format, &channels);
  if (format != AUDIO_S16SYS && format != AUDIO_F32SYS) {
    if (error) *error = "the sound device wants a sample format we do not write";
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  rate_ = freq;
  channels_ = std::max(1, channels);
  format_ = format;
  mixer_.setOutputRate(rate_);
  open_ = true;
  deviceTaken = true;
  // Hooked in last, because from here on the audio thread may call fill(), which reads channels_
  // and format_.
  Mix_HookMusic(&SdlMixerBackend::fill, this);
  return true;
}

void SdlMixerBackend::close() {
  if (!open_) return;
  // Unhooked before the device closes, so that fill() is not called with a pointer to a backend
  // that is going away.
  Mix_HookMusic(nullptr, nullptr);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  deviceTaken = false;
}

void SdlMixerBackend::fill(void* self, unsigned char* stream, int bytes) {
  auto* b = static_cast<SdlMixerBackend*>(self);
  const int sampleBytes = b->format_ == AUDIO_F32SYS ? 4 : 2;
  // For example, 4096 bytes of 16-bit stereo are 4096 / (2 * 2) = 1024 frames.
  const int frames = bytes / (sampleBytes * b->channels_);
  if (frames <= 0) return;
  b->scratch_.resize(size_t(frames) * 2);
  b->mixer_.mix(b->scratch_.data(), frames);
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < b->channels_; ++c) {
      const float l = b->scratch_[size_t(2 * i)], r = b->scratch_[size_t(2 * i + 1)];
      // A mono device gets the average of both sides; channels past the second stay silent.
      const float v = b->channels_ == 1 ? (l + r) * 0.5f : c == 0 ? l : c == 1 ? r : 0.0f;
      const size_t at = (size_t(i) * size_t(b->channels_) + size_t(c)) * size_t(sampleBytes);
      if (b->format_ == AUDIO_F32SYS) {
        std::memcpy(stream + at, &v, 4);
      } else {
        // Clamped first, since a value outside the range would not fit 16 bits.
        const int16_t s = int16_t(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        std::memcpy(stream + at, &s, 2);
      }
    }
  }
}

VoiceId SdlMixerBackend::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  AudioLock lock;
  return mixer_.play(std::move(clip), volume, loop);
}

void SdlMixerBackend::stop(VoiceId voice) {
  AudioLock lock;
  mixer_.stop(voice);
}

void SdlMixerBackend::setVolume(VoiceId voice, float volume) {
  AudioLock lock;
  mixer_.setVolume(voice, volume);
}

bool SdlMixerBackend::isPlaying(VoiceId voice) const {
  AudioLock lock;
  return mixer_.isPlaying(voice);
}

void SdlMixerBackend::stopAll() {
  AudioLock lock;
  mixer_.stopAll();
}

void SdlMixerBackend::setMasterVolume(float volume) {
  AudioLock lock;
  mixer_.setMasterVolume(volume);
}

}  // namespace lh
