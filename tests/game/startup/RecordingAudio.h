#pragma once
// Sound for tests: the world's audio through a recording backend, and clips made up on the
// spot. (Kept apart from game headers: the engine's synthesiser names a type the game's
// wave record also uses.)

#include "engine/audio/RecordingAudioBackend.h"

#include <string>

namespace lh {
class World;
}

namespace lh::test {

// The world's audio now goes to the returned backend (owned by the world).
RecordingAudioBackend* installRecordingAudio(World& world);
// A short silent clip called `name`, so that playing it reaches the backend.
void addTestClip(World& world, const std::string& name);

}  // namespace lh::test
