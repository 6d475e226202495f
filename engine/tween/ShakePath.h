#pragma once
// ShakePath: the path of one pass of a shake, as an offset from the value it started at.
// A pass is `segments` straight swings through points that alternate about a random axis,
// each point straying up to `randomness` degrees from straight back and forth; with fadeOut
// the points shrink evenly to nothing. The path starts and ends at zero offset, so a shake
// always comes back to where it began.
//
// Every point is worked out from the seed and its own number, not from the points before, so
// a sequence may play a shake backward or jump about in it; the seed is drawn from the game's
// random sequence, which keeps a seeded run repeatable.

#include <glm/glm.hpp>

#include <cstdint>

namespace lh {

class ShakePath {
 public:
  // Swings in a pass of `seconds` at `vibrato` swings per second (at least two).
  static int segments(float seconds, int vibrato);
  // The offset at `fraction` (0..1) of the pass. Axes with zero strength never move.
  static glm::vec3 offset(const glm::vec3& strength, int segments, float randomness, bool fadeOut, uint64_t seed,
                          float fraction);
  // Point `i` of the path (0 and `segments` are zero).
  static glm::vec3 point(const glm::vec3& strength, int segments, float randomness, bool fadeOut, uint64_t seed,
                         int i);
};

}  // namespace lh
