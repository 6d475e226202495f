#pragma once
// AudioSystem: the world's sound. It owns the backend (the device, or the silent one when
// no device opens) and the bank of clips by name. The bank knows only what it is given: a
// finished clip, a synth recipe, or a maker (a piece of music, say); recipes and makers run
// on first use and their clip is kept. Master volume and mute apply to everything.
//
//   auto& audio = lh::AudioSystem::of(world);
//   audio.openDevice();              // once at start-up; logs one line if there is no sound
//   audio.addRecipe("beep", recipe); // what the sound is made from
//   audio.playOneShot("beep");

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SynthRecipe.h"
#include "engine/core/World.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace lh {

class AudioSystem : public WorldSystem {
 public:
  AudioSystem();
  ~AudioSystem() override;

  // Opens the sound device. Without one (no card, no driver) the silent backend takes its
  // place, one info line says so, and false is returned; the game goes on either way.
  bool openDevice();
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  // Makes a clip when it is first asked for; null when it cannot.
  using ClipMaker = std::function<std::shared_ptr<AudioClip>()>;

  // The clip called `name`: added as it is, or made by its recipe or maker on first use.
  // Null (with one warning per name) when there is no such sound.
  std::shared_ptr<const AudioClip> clip(const std::string& name);
  void addClip(const std::string& name, std::shared_ptr<const AudioClip> clip);
  // Adding a recipe or maker under a name already made replaces that clip.
  void addRecipe(const std::string& name, const SynthRecipe& recipe);
  void addClipMaker(const std::string& name, ClipMaker make);
  // Makes the named clips now (start-up), so the first play has no hitch.
  void preload(const std::vector<std::string>& names);

  VoiceId play(const std::string& clipName, float volume = 1, bool loop = false);
  VoiceId playOneShot(const std::string& clipName, float volume = 1) { return play(clipName, volume, false); }
  void stop(VoiceId voice) { backend_->stop(voice); }
  bool isPlaying(VoiceId voice) const { return backend_->isPlaying(voice); }

  float masterVolume() const { return master_; }
  void setMasterVolume(float volume);  // 0..1
  bool muted() const { return muted_; }
  void setMuted(bool muted);

  // Channels group sources under one more volume each (the game's music and its sounds, say,
  // each with its own slider). A source names its channel; unknown channels play at 1.
  static constexpr int kChannels = 4;
  float channelVolume(int channel) const;
  void setChannelVolume(int channel, float volume);  // 0..1

  void frame(World& world) override;

  static AudioSystem& of(World& world) { return world.system<AudioSystem>(); }

 private:
  void applyMaster();
  std::unique_ptr<AudioBackend> backend_;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
  std::map<std::string, ClipMaker> makers_;
  std::set<std::string> missing_;
  float master_ = 1;
  float channels_[kChannels] = {1, 1, 1, 1};
  bool muted_ = false;
};

}  // namespace lh
