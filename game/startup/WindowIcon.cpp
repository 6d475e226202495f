#include "game/startup/WindowIcon.h"

#include <cstdint>

namespace lh {
namespace {

// The bytes of packaging/icons/64x64/lanehold.png, written out by the build.
constexpr uint8_t kPng[] = {
#include "lanehold_generated/WindowIconPng.inc"
};

}  // namespace

Picture WindowIcon::picture() { return Picture::decode(kPng, sizeof kPng); }

}  // namespace lh
