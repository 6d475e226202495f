/*
 * Resolves sound names to clips and passes them to whichever backend is in place. A name is looked
 * up among finished clips first, then among makers, whose result is stored for later plays. Master
 * volume and mute reach the backend as one number, while channel volumes are only stored here for
 * sources to multiply in. A silent backend stands in from construction on, so calls need no null
 * check.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/Synth.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace lh {

AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() {
  if (backend_) backend_->stopAll();
}

bool AudioSystem::openDevice() {
  auto device = std::make_unique<SdlAudioBackend>();
  std::string error;
  if (!device->open(&error)) {
    log::info("audio: no sound device ({}); the game runs silent", error);
    setBackend(std::make_unique<NullAudioBackend>());
    return false;
  }
  log::info("audio: sound on at {} Hz", device->sampleRate());
  setBackend(std::move(device));
  return true;
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
  if (backend_) backend_->stopAll();
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  // The new backend has not yet been told the master volume or mute.
  applyMaster();
}

std::shared_ptr<const AudioClip> AudioSystem::clip(const std::string& name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  std::shared_ptr<AudioClip> made;
  if (auto m = makers_.find(name); m != makers_.end() && m->second) made = m->second();
  if (!made) {
    // The insert succeeds only the first time, so a missing sound asked for every frame warns
    // once; its maker, if any, is still tried again on each call.
    if (missing_.insert(name).second) log::warn("audio: no sound called \"{}\"", name);
    return nullptr;
  }
  made->name = name;
  clips_[name] = made;
  return made;
}

void AudioSystem::addClip(const std::string& name, std::shared_ptr<const AudioClip> c) { clips_[name] = std::move(c); }

void AudioSystem::addRecipe(const std::string& name, const SynthRecipe& recipe) {
  // The recipe is captured by value because it is rendered later, when the caller's may be gone.
  addClipMaker(name, [recipe] { return Synth::render(recipe); });
}

void AudioSystem::addClipMaker(const std::string& name, ClipMaker make) {
  makers_[name] = std::move(make);
  // A clip left here would be found before the new maker, and a name left in missing_ would fail
  // without a warning.
  clips_.erase(name);
  missing_.erase(name);
}

void AudioSystem::preload(const std::vector<std::string>& names) {
  for (const std::string& n : names) clip(n);
}

VoiceId AudioSystem::play(const std::string& clipName, float volume, bool loop) {
  auto c = clip(clipName);
  if (!c) return 0;
  return backend_->play(std::move(c), std::clamp(volume, 0.0f, 1.0f), loop);
}

void AudioSystem::setMasterVolume(float volume) {
  master_ = std::clamp(volume, 0.0f, 1.0f);
  applyMaster();
}

float AudioSystem::channelVolume(int channel) const {
  return channel >= 0 && channel < kChannels ? channels_[channel] : 1.0f;
}

void AudioSystem::setChannelVolume(int channel, float volume) {
  if (channel >= 0 && channel < kChannels) channels_[channel] = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::setMuted(bool muted) {
  muted_ = muted;
  applyMaster();
}

// Muting sends 0 but leaves master_ alone, so a volume of 0.7 comes back on unmuting.
void AudioSystem::applyMaster() { backend_->setMasterVolume(muted_ ? 0.0f : master_); }

void AudioSystem::frame(World& world) { backend_->update(world.clock().unscaledDeltaTime); }

}  // namespace lh
