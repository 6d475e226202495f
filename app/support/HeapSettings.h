#pragma once
// HeapSettings: how the C library's allocator is tuned for this program, set once at the top
// of main() before any thread starts.
//
// glibc serves blocks above a threshold straight from the kernel and gives them back on free,
// but by default it raises that threshold each time such a block is freed. The software
// renderer and the battle allocate and free buffers of a few hundred kilobytes all through a
// battle; with the raised threshold those land between long-lived small objects, and the freed
// holes stay resident: about 40 MB of the drawn battle's peak. Holding the threshold still
// keeps such buffers out of the heap. It costs a few hundred kernel calls over a whole battle.

#include <cstddef>

namespace lh {

class HeapSettings {
 public:
  // Blocks of at least this many bytes are mapped on their own and unmapped on free.
  static constexpr size_t kOwnMappingBytes = 256 * 1024;

  // Applies the settings; false (and a warning logged) when the allocator refuses one.
  static bool apply();
};

}  // namespace lh
