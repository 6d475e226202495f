#pragma once
// Makes "AudioSource" known to content files. Call once at start-up.

namespace lh {

void registerAudioTypes();

}  // namespace lh
