#pragma once
// Reading a per-level table: an index past the end reads the last entry, one before the start
// reads the first, and an empty table reads the value type's zero.

#include <algorithm>
#include <vector>

namespace lh {

template <class T>
T TableEntry(const std::vector<T>& table, int index) {
  if (table.empty()) return T{};
  const int last = static_cast<int>(table.size()) - 1;
  return table[static_cast<size_t>(std::clamp(index, 0, last))];
}

}  // namespace lh
