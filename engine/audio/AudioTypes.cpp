/*
 * Registers the one audio component type, AudioSource, with TypeInfo when called.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeInfo.h"

namespace lh {

void registerAudioTypes() { TypeInfo::registerType<AudioSource>(); }

}  // namespace lh
