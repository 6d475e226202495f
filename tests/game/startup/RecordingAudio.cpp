/*
 * Sends a world's sound to a backend that tests can inspect, and registers silent clips by name
 * for them to play.
 */
#include "tests/game/startup/RecordingAudio.h"

#include "engine/audio/AudioSystem.h"

#include <memory>

namespace lh::test {

RecordingAudioBackend* installRecordingAudio(World& world) {
  auto backend = std::make_unique<RecordingAudioBackend>();
  // Taken before the move, which leaves `backend` null.
  RecordingAudioBackend* raw = backend.get();
  AudioSystem::of(world).setBackend(std::move(backend));
  return raw;
}

void addTestClip(World& world, const std::string& name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = 100;
  clip->samples.assign(10, 0.0f);  // a tenth of a second
  AudioSystem::of(world).addClip(name, clip);
}

}  // namespace lh::test
