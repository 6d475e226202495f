#pragma once
// Tags: each object tag the game uses gets one bit, so that a set of tags is a 64-bit mask
// (the physics decides with one AND whether anything listens for a contact). The first 63
// distinct tags get bits of their own; any later tag shares the last bit with the others past
// that, so a mask may then stand for more tags than it names but never for fewer. Main thread only.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace lh {

// The bit of `tag` (never 0).
uint64_t tagBit(std::string_view tag);
// The bits of all of `tags`.
uint64_t tagMask(std::initializer_list<std::string_view> tags);

}  // namespace lh
