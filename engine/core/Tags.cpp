/*
 * Hands out tag bits in order of first use: a tag's index in a table that only grows is its bit
 * number, so a bit stays valid for the whole run.
 */
#include "engine/core/Tags.h"

#include <string>
#include <vector>

namespace lh {
namespace {

constexpr size_t kOwnBits = 63;

std::vector<std::string>& names() {
  static std::vector<std::string> table;
  return table;
}

}  // namespace

uint64_t tagBit(std::string_view tag) {
  std::vector<std::string>& table = names();
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i] == tag) return uint64_t{1} << i;
  if (table.size() < kOwnBits) {
    table.emplace_back(tag);
    return uint64_t{1} << (table.size() - 1);
  }
  // The table is full: the tag isn't stored and gets shared bit 63.
  return uint64_t{1} << kOwnBits;
}

uint64_t tagMask(std::initializer_list<std::string_view> tags) {
  uint64_t mask = 0;
  for (std::string_view t : tags) mask |= tagBit(t);
  return mask;
}

}  // namespace lh
