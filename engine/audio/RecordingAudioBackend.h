#pragma once
// RecordingAudioBackend: a backend for tests. It keeps a log of every play, stop and
// volume change with the time it happened on its own clock (moved on by update), and
// lets voices end when their clip has run out, as a device would.

#include "engine/audio/AudioBackend.h"

#include <vector>

namespace lh {

class RecordingAudioBackend final : public AudioBackend {
 public:
  enum class Kind { Play, Stop, Volume, StopAll, Master };
  struct Entry {
    Kind kind;
    double time;       // seconds on the backend's clock
    std::string clip;  // clip name ("" for StopAll and Master)
    float volume;      // the voice's (or master) volume after the event
    bool loop;
    VoiceId voice;
  };

  std::string name() const override { return "recording"; }
  VoiceId play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  bool isPlaying(VoiceId voice) const override;
  void stopAll() override;
  void setMasterVolume(float volume) override;
  void update(float dt) override;

  const std::vector<Entry>& log() const { return log_; }
  size_t plays(const std::string& clip) const;  // how many times it was started
  size_t playingCount() const { return voices_.size(); }
  double now() const { return now_; }
  float masterVolume() const { return master_; }
  void clear() { log_.clear(); }

 private:
  struct Voice {
    VoiceId id;
    std::string clip;
    double endsAt;  // < 0 for looped voices
    float volume;
  };
  std::vector<Entry> log_;
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
  double now_ = 0;
  float master_ = 1;
};

}  // namespace lh
