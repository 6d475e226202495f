/*
 * Simulates playback without making sound. A voice is an entry with an end time on a clock that
 * only update moves, and calls that change something are appended to a log with that clock's time.
 * Stopping an unknown voice or setting an unchanged volume logs nothing.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>

namespace lh {

VoiceId RecordingAudioBackend::play(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  if (!clip) return 0;
  const VoiceId id = next_++;
  // A 2 s clip started at 3 s ends at 5; -1 marks a loop, which update never removes.
  voices_.push_back({id, clip->name, loop ? -1.0 : now_ + clip->duration(), volume});
  log_.push_back({Kind::Play, now_, clip->name, volume, loop, id});
  return id;
}

void RecordingAudioBackend::stop(VoiceId voice) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
  if (it == voices_.end()) return;
  log_.push_back({Kind::Stop, now_, it->clip, it->volume, it->endsAt < 0, voice});
  voices_.erase(it);
}

void RecordingAudioBackend::setVolume(VoiceId voice, float volume) {
  for (Voice& v : voices_)
    if (v.id == voice && v.volume != volume) {
      v.volume = volume;
      log_.push_back({Kind::Volume, now_, v.clip, volume, v.endsAt < 0, voice});
    }
}

bool RecordingAudioBackend::isPlaying(VoiceId voice) const {
  return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

void RecordingAudioBackend::stopAll() {
  // One entry covers all voices; no Stop is logged for each.
  voices_.clear();
  log_.push_back({Kind::StopAll, now_, "", 0, false, 0});
}

void RecordingAudioBackend::setMasterVolume(float volume) {
  master_ = volume;
  log_.push_back({Kind::Master, now_, "", volume, false, 0});
}

void RecordingAudioBackend::update(float dt) {
  // A negative dt counts as zero, so the clock never runs back.
  now_ += std::max(0.0f, dt);
  // Voices that run out leave no log entry, so a Stop entry always comes from a call to stop.
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.endsAt >= 0 && v.endsAt <= now_; }),
                voices_.end());
}

size_t RecordingAudioBackend::plays(const std::string& clip) const {
  // Counted from the log, so clear() starts the count again at zero.
  return size_t(std::count_if(log_.begin(), log_.end(), [&](const Entry& e) { return e.kind == Kind::Play && e.clip == clip; }));
}

}  // namespace lh
