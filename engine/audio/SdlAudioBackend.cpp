/*
 * Plays the mixer's output through an SDL audio device. SDL calls fill on its audio thread when it
 * needs samples; fill mixes stereo floats into a scratch buffer, then writes them in the device's
 * channel count and sample format. Calls from the game reach the same mixer, so they take the
 * device lock, which SDL also holds around the callback. What open acquires, close gives back: the
 * device, the audio subsystem and the one-device flag.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

namespace lh {

namespace {
// One device per game: a second open would mix two streams of the same sounds.
bool deviceTaken = false;

// Keeps the callback from running for the length of a scope. Device 0 means none is open, so there
// is no callback to keep out and nothing is locked.
struct AudioLock {
  explicit AudioLock(SDL_AudioDeviceID device) : device(device) {
    if (device) SDL_LockAudioDevice(device);
  }
  ~AudioLock() {
    if (device) SDL_UnlockAudioDevice(device);
  }
  SDL_AudioDeviceID device;
};
}  // namespace

SdlAudioBackend::~SdlAudioBackend() { close(); }

bool SdlAudioBackend::open(std::string* error) {
  if (open_) return true;
  if (deviceTaken) {
    if (error) *error = "the sound device is already in use by this game";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioBackend::fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The device's own rate and channel count are taken as they are; any other sample format is
  // converted by SDL into 16-bit samples.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
      nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device == 0) {
    if (error) *error = SDL_GetError();
    // Balances the SDL_InitSubSystem above; close would not do it, as open_ is still false.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  rate_ = have.freq;
  channels_ = std::max<int>(1, have.channels);
  format_ = have.format;
  mixer_.setOutputRate(rate_);
  device_ = device;
  open_ = true;
  deviceTaken = true;
  // SDL opens a device paused, so fill first runs after this, once the rate, channels and format
  // it depends on are set.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioBackend::close() {
  if (!open_) return;
  // SDL lets a running callback finish before this returns, so the mixer and scratch buffer can be
  // destroyed afterwards.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
  deviceTaken = false;
}

void SdlAudioBackend::fill(void* self, unsigned char* stream, int bytes) {
  auto* b = static_cast<SdlAudioBackend*>(self);
  const int sampleBytes = b->format_ == AUDIO_F32SYS ? 4 : 2;
  // For 16-bit stereo, 4096 bytes are 4096 / (2 * 2) = 1024 frames.
  const int frames = bytes / (sampleBytes * b->channels_);
  if (frames <= 0) return;
  b->scratch_.resize(size_t(frames) * 2);
  b->mixer_.mix(b->scratch_.data(), frames);
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < b->channels_; ++c) {
      const float l = b->scratch_[size_t(2 * i)], r = b->scratch_[size_t(2 * i + 1)];
      // A mono device gets the average of both sides; channels beyond the first two get silence.
      const float v = b->channels_ == 1 ? (l + r) * 0.5f : c == 0 ? l : c == 1 ? r : 0.0f;
      const size_t at = (size_t(i) * size_t(b->channels_) + size_t(c)) * size_t(sampleBytes);
      if (b->format_ == AUDIO_F32SYS) {
        std::memcpy(stream + at, &v, 4);
      } else {
        // Clamping comes first because a value beyond 1 would not fit in 16 bits; 1.0 becomes
        // 32767.
        const int16_t s = int16_t(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        std::memcpy(stream + at, &s, 2);
      }
    }
  }
}

VoiceId SdlAudioBackend::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  AudioLock lock(device_);
  return mixer_.play(std::move(clip), volume, loop);
}

void SdlAudioBackend::stop(VoiceId voice) {
  AudioLock lock(device_);
  mixer_.stop(voice);
}

void SdlAudioBackend::setVolume(VoiceId voice, float volume) {
  AudioLock lock(device_);
  mixer_.setVolume(voice, volume);
}

bool SdlAudioBackend::isPlaying(VoiceId voice) const {
  AudioLock lock(device_);
  return mixer_.isPlaying(voice);
}

void SdlAudioBackend::stopAll() {
  AudioLock lock(device_);
  mixer_.stopAll();
}

void SdlAudioBackend::setMasterVolume(float volume) {
  AudioLock lock(device_);
  mixer_.setMasterVolume(volume);
}

}  // namespace lh
