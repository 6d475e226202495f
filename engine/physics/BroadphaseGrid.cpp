#include "engine/physics/BroadphaseGrid.h"

#include <algorithm>
#include <cmath>

namespace lh {
namespace {

constexpr int kMaxCellsPerAxis = 256;
constexpr int kLargeItemCells = 64;  // boxes covering more cells than this are kept aside

}  // namespace

uint32_t BroadphaseGrid::nextMark() const {
  if (++markCounter_ == 0) {
    std::fill(mark_.begin(), mark_.end(), 0u);
    markCounter_ = 1;
  }
  return markCounter_;
}

uint32_t BroadphaseGrid::kindOf(const Item& item) {
  if (lastKind_ < kinds_.size() && sameKind(kinds_[lastKind_], item)) return lastKind_;
  for (uint32_t k = 0; k < kinds_.size(); ++k)
    if (sameKind(kinds_[k], item)) return lastKind_ = k;
  if (kinds_.size() == kMixedKind) return kMixedKind;
  kinds_.push_back(item);
  return lastKind_ = static_cast<uint32_t>(kinds_.size() - 1);
}

void BroadphaseGrid::build(const std::vector<Item>& items) {
  items_.clear();
  large_.clear();
  kinds_.clear();
  lastKind_ = 0;
  nx_ = nz_ = 0;
  if (items.empty()) return;

  // Cell size from the typical box: a box then covers a few cells.
  float extentSum = 0.0f;
  Bounds area = items.front().bounds;
  for (const Item& it : items) {
    const glm::vec3 s = it.bounds.size();
    extentSum += std::max(s.x, s.z);
    area.encapsulate(it.bounds);
  }
  const float sx = std::max(area.max.x - area.min.x, 1e-3f);
  const float sz = std::max(area.max.z - area.min.z, 1e-3f);
  cellSize_ = std::clamp(extentSum / static_cast<float>(items.size()), 0.25f, 16.0f);
  cellSize_ = std::max({cellSize_, sx / kMaxCellsPerAxis, sz / kMaxCellsPerAxis});
  inverseCell_ = 1.0f / cellSize_;
  gridX_ = area.min.x;
  gridZ_ = area.min.z;
  nx_ = std::clamp(static_cast<int>(std::ceil(sx / cellSize_)), 1, kMaxCellsPerAxis);
  nz_ = std::clamp(static_cast<int>(std::ceil(sz / cellSize_)), 1, kMaxCellsPerAxis);

  if (items_.capacity() < items.size()) items_.reserve(items.size() * 2);
  if (large_.capacity() < items.size()) large_.reserve(items.size() * 2);
  for (const Item& it : items) {
    const int w = cellX(it.bounds.max.x) - cellX(it.bounds.min.x) + 1;
    const int h = cellZ(it.bounds.max.z) - cellZ(it.bounds.min.z) + 1;
    const bool large = w * h > kLargeItemCells;
    std::vector<Item>& into = large ? large_ : items_;
    into.push_back(it);
    into.back().kind = kindOf(it);
    if (!large) into.back().slot = static_cast<uint32_t>(items_.size() - 1);
  }
  // Which kinds may pair; the mixed kind may pair with anything, its pairs are tested singly.
  const uint32_t kindCount = static_cast<uint32_t>(kinds_.size());
  for (uint32_t a = 0; a < kindCount; ++a) {
    meets_[a] = uint64_t{1} << kMixedKind;
    for (uint32_t b = 0; b < kindCount; ++b)
      if (worthTesting(kinds_[a], kinds_[b])) meets_[a] |= uint64_t{1} << b;
  }
  meets_[kMixedKind] = ~uint64_t{0};

  // The grid is rebuilt every step over a field whose spread and crowding wander: each list
  // that must grow takes twice what it needs, so the busiest moments settle into the room made
  // and the steps after them allocate nothing.
  const size_t cells = static_cast<size_t>(nx_) * nz_ + 1;
  if (cellStart_.capacity() < cells) {
    cellStart_.reserve(cells * 2);
    fill_.reserve(cells * 2);
  }
  cellStart_.assign(cells, 0);
  for (const Item& it : items_) {
    const int x0 = cellX(it.bounds.min.x), x1 = cellX(it.bounds.max.x);
    const int z0 = cellZ(it.bounds.min.z), z1 = cellZ(it.bounds.max.z);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) ++cellStart_[static_cast<size_t>(z) * nx_ + x + 1];
  }
  for (size_t i = 1; i < cellStart_.size(); ++i) cellStart_[i] += cellStart_[i - 1];
  if (cellItems_.capacity() < cellStart_.back()) cellItems_.reserve(cellStart_.back() * 2);
  cellItems_.resize(cellStart_.back());
  fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
  for (const Item& it : items_) {
    const Entry entry{it.bounds, it.id, it.slot, it.kind};
    const int x0 = cellX(it.bounds.min.x), x1 = cellX(it.bounds.max.x);
    const int z0 = cellZ(it.bounds.min.z), z1 = cellZ(it.bounds.max.z);
    for (int z = z0; z <= z1; ++z)
      for (int x = x0; x <= x1; ++x) cellItems_[fill_[static_cast<size_t>(z) * nx_ + x]++] = entry;
  }
  if (mark_.size() < items_.size()) mark_.resize(items_.size(), 0);
}

}  // namespace lh
