#pragma once
// BroadphaseGrid: the physics world's broad phase, rebuilt every step. Boxes are binned into a
// flat grid over x and z (a lane is long and flat, so height is left to the exact box test);
// boxes that would cover many cells (the ground, long walls) are kept aside and tested against
// everything. A pair sharing several cells is reported only by the cell that holds the lowest
// corner of their common part, so no pair is reported twice and nothing is allocated per pair.
// Pairs are filtered by layer, by the trigger rule and by whether either side listens for the
// other before their boxes are even compared.
//
// A crowded field puts hundreds of boxes in a cell, nearly all of kinds that never pair (enemy
// body parts among themselves). Items are therefore sorted into kinds (the same layer, masks,
// trigger switch and tags), a table says which kinds may pair, and each cell groups its items by
// kind before it compares only the groups that may pair. Pairs still come out cell by cell, each
// cell's in the order of the items given to build(), and queries meet the items in that order.

#include "engine/physics/Bounds.h"
#include "engine/physics/GridRay.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace lh {

class BroadphaseGrid {
 public:
  struct Item {
    Bounds bounds;
    uint32_t id = 0;     // the caller's number for the box
    uint32_t group = 0;  // one bit: the item's layer
    uint32_t mask = 0;   // the layers it meets
    bool trigger = false;
    uint32_t slot = 0;   // place in the grid's own list (set by build)
    uint32_t listenLayers = ~0u;  // the layers it listens for
    uint64_t tags = ~0ull;        // its own tag bits
    uint64_t listenTags = ~0ull;  // the tags it listens for
    uint32_t kind = 0;            // which kind it is of (set by build)
  };

  void build(const std::vector<Item>& items);
  size_t size() const { return items_.size(); }

  // f(idA, idB) for every pair of items whose boxes intersect (touching counts), once each,
  // where each meets the other's layer, at least one is a trigger and one listens for the other.
  template <class F>
  void forEachPair(F&& f) const;
  // f(id) for every item whose box intersects `b`, once each.
  template <class F>
  void query(const Bounds& b, F&& f) const;
  // The same, leaving out the items kept aside.
  template <class F>
  void queryCells(const Bounds& b, F&& f) const;
  // f(id) for the items whose boxes the ray may cross, nearer cells first; the walk stops at
  // the first cell that begins beyond `limit`, which f may lower as it finds hits.
  template <class F>
  void raycast(const glm::vec3& origin, const glm::vec3& dir, float maxT, const float& limit,
               F&& f) const;

 private:
  // Kinds past the table's size share its last entry, whose pairs are tested one by one.
  static constexpr uint32_t kMaxKinds = 64;
  static constexpr uint32_t kMixedKind = kMaxKinds - 1;

  // An item's place in a cell: what the pair loop reads, kept small.
  struct Entry {
    Bounds bounds;
    uint32_t id = 0;
    uint32_t slot = 0;
    uint32_t kind = 0;
  };

  static bool listens(const Item& a, const Item& b) {
    return (a.listenTags & b.tags) != 0 || (a.listenLayers & b.group) != 0;
  }
  static bool worthTesting(const Item& a, const Item& b) {
    return (a.trigger || b.trigger) && (a.mask & b.group) && (b.mask & a.group) && (listens(a, b) || listens(b, a));
  }
  static bool sameKind(const Item& a, const Item& b) {
    return a.group == b.group && a.mask == b.mask && a.trigger == b.trigger && a.tags == b.tags &&
           a.listenTags == b.listenTags && a.listenLayers == b.listenLayers;
  }
  uint32_t kindOf(const Item& item);
  // Whether items of these kinds (and, for the mixed kind, these very items) are worth testing.
  bool mayPair(uint32_t ka, uint32_t kb) const { return (meets_[ka] >> kb) & 1u; }
  bool worthTesting(const Entry& a, const Entry& b) const {
    if (!mayPair(a.kind, b.kind)) return false;
    return (a.kind != kMixedKind && b.kind != kMixedKind) || worthTesting(items_[a.slot], items_[b.slot]);
  }
  bool worthTesting(const Item& a, const Entry& b) const {
    if (!mayPair(a.kind, b.kind)) return false;
    return (a.kind != kMixedKind && b.kind != kMixedKind) || worthTesting(a, items_[b.slot]);
  }
  int cellX(float x) const {
    const int c = static_cast<int>((x - gridX_) * inverseCell_);
    return c < 0 ? 0 : (c >= nx_ ? nx_ - 1 : c);
  }
  int cellZ(float z) const {
    const int c = static_cast<int>((z - gridZ_) * inverseCell_);
    return c < 0 ? 0 : (c >= nz_ ? nz_ - 1 : c);
  }
  uint32_t nextMark() const;

  std::vector<Item> items_;        // items in the grid
  std::vector<Item> large_;        // items tested against everything
  std::vector<uint32_t> cellStart_;  // nx*nz + 1 offsets into cellItems_
  std::vector<Entry> cellItems_;     // the items, cell by cell, in the order given
  std::vector<uint32_t> fill_;       // scratch for the counting sort
  std::vector<Item> kinds_;          // one item of each kind met in this build
  std::array<uint64_t, kMaxKinds> meets_{};  // bit k of meets_[j]: kinds j and k may pair
  uint32_t lastKind_ = 0;
  float gridX_ = 0, gridZ_ = 0, cellSize_ = 1, inverseCell_ = 1;
  int nx_ = 0, nz_ = 0;
  mutable std::vector<uint32_t> mark_;  // per item: the last search that saw it
  mutable uint32_t markCounter_ = 0;
  mutable std::vector<uint64_t> found_;  // scratch: one cell's pairs, lower slot first
  mutable std::vector<Entry> grouped_;   // scratch: one cell's items grouped by kind
  mutable std::array<uint32_t, kMaxKinds> kindCount_{};  // scratch, all zero between cells
};

template <class F>
void BroadphaseGrid::forEachPair(F&& f) const {
  std::array<uint32_t, kMaxKinds + 1> runStart;
  std::array<uint32_t, kMaxKinds> runKind;
  for (int cz = 0; cz < nz_; ++cz) {
    for (int cx = 0; cx < nx_; ++cx) {
      const size_t cell = static_cast<size_t>(cz) * nx_ + cx;
      const uint32_t begin = cellStart_[cell], end = cellStart_[cell + 1];
      if (end - begin < 2) continue;
      // The cell's items grouped by kind (counting sort into scratch).
      size_t runs = 0;
      for (uint32_t i = begin; i < end; ++i) {
        const uint32_t k = cellItems_[i].kind;
        if (kindCount_[k]++ == 0) runKind[runs++] = k;
      }
      if (runs == 1 && !mayPair(runKind[0], runKind[0])) {
        kindCount_[runKind[0]] = 0;
        continue;
      }
      std::sort(runKind.begin(), runKind.begin() + static_cast<std::ptrdiff_t>(runs));
      uint32_t at = 0;
      for (size_t r = 0; r < runs; ++r) {
        runStart[r] = at;
        at += kindCount_[runKind[r]];
        kindCount_[runKind[r]] = runStart[r];  // now the next place to write
      }
      runStart[runs] = at;
      if (grouped_.size() < at) grouped_.resize(at);
      for (uint32_t i = begin; i < end; ++i) grouped_[kindCount_[cellItems_[i].kind]++] = cellItems_[i];
      for (size_t r = 0; r < runs; ++r) kindCount_[runKind[r]] = 0;
      found_.clear();
      for (size_t r = 0; r < runs; ++r) {
        for (size_t q = r; q < runs; ++q) {
          if (!mayPair(runKind[r], runKind[q])) continue;
          const bool mixed = runKind[r] == kMixedKind || runKind[q] == kMixedKind;
          for (uint32_t i = runStart[r]; i < runStart[r + 1]; ++i) {
            const Entry& a = grouped_[i];
            for (uint32_t j = q == r ? i + 1 : runStart[q]; j < runStart[q + 1]; ++j) {
              const Entry& b = grouped_[j];
              if (!a.bounds.intersects(b.bounds)) continue;
              if (mixed && !worthTesting(items_[a.slot], items_[b.slot])) continue;
              // Report the pair only in the cell holding the low corner of the shared part.
              const float lx = a.bounds.min.x > b.bounds.min.x ? a.bounds.min.x : b.bounds.min.x;
              const float lz = a.bounds.min.z > b.bounds.min.z ? a.bounds.min.z : b.bounds.min.z;
              if (cellX(lx) != cx || cellZ(lz) != cz) continue;
              const uint64_t lo = a.slot < b.slot ? a.slot : b.slot, hi = a.slot < b.slot ? b.slot : a.slot;
              found_.push_back(lo << 32 | hi);
            }
          }
        }
      }
      if (found_.size() > 1) std::sort(found_.begin(), found_.end());
      for (uint64_t pair : found_) f(items_[pair >> 32].id, items_[pair & 0xffffffffu].id);
    }
  }
  for (size_t i = 0; i < large_.size(); ++i) {
    const Item& a = large_[i];
    for (size_t j = i + 1; j < large_.size(); ++j)
      if (worthTesting(a, large_[j]) && a.bounds.intersects(large_[j].bounds)) f(a.id, large_[j].id);
    if (a.bounds.min.x <= gridX_ && a.bounds.min.z <= gridZ_ &&
        a.bounds.max.x >= gridX_ + cellSize_ * nx_ && a.bounds.max.z >= gridZ_ + cellSize_ * nz_) {
      for (const Item& b : items_)  // covers the whole grid: every item is a candidate
        if (worthTesting(a, b) && a.bounds.intersects(b.bounds)) f(a.id, b.id);
    } else {
      const uint32_t mark = nextMark();
      const int x0 = cellX(a.bounds.min.x), x1 = cellX(a.bounds.max.x);
      const int z0 = cellZ(a.bounds.min.z), z1 = cellZ(a.bounds.max.z);
      for (int cz = z0; cz <= z1; ++cz)
        for (int cx = x0; cx <= x1; ++cx) {
          const size_t cell = static_cast<size_t>(cz) * nx_ + cx;
          for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
            const Entry& b = cellItems_[k];
            if (mark_[b.slot] == mark) continue;
            mark_[b.slot] = mark;
            if (worthTesting(a, b) && a.bounds.intersects(b.bounds)) f(a.id, b.id);
          }
        }
    }
  }
}

template <class F>
void BroadphaseGrid::query(const Bounds& b, F&& f) const {
  for (const Item& item : large_)
    if (item.bounds.intersects(b)) f(item.id);
  queryCells(b, f);
}

template <class F>
void BroadphaseGrid::queryCells(const Bounds& b, F&& f) const {
  if (nx_ > 0 && !items_.empty()) {
    const uint32_t mark = nextMark();
    const int x0 = cellX(b.min.x), x1 = cellX(b.max.x);
    const int z0 = cellZ(b.min.z), z1 = cellZ(b.max.z);
    for (int cz = z0; cz <= z1; ++cz)
      for (int cx = x0; cx <= x1; ++cx) {
        const size_t cell = static_cast<size_t>(cz) * nx_ + cx;
        for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
          const Entry& item = cellItems_[k];
          if (mark_[item.slot] == mark) continue;
          mark_[item.slot] = mark;
          if (item.bounds.intersects(b)) f(item.id);
        }
      }
  }
}

template <class F>
void BroadphaseGrid::raycast(const glm::vec3& origin, const glm::vec3& dir, float maxT,
                             const float& limit, F&& f) const {
  for (const Item& item : large_) f(item.id);
  if (nx_ <= 0 || items_.empty()) return;
  // Clip the ray to the grid's area (heights are not limited by the grid).
  float t0 = 0.0f, t1 = maxT;
  const float lo[2] = {gridX_, gridZ_};
  const float hi[2] = {gridX_ + cellSize_ * nx_, gridZ_ + cellSize_ * nz_};
  const int axes[2] = {0, 2};
  for (int k = 0; k < 2; ++k) {
    const int i = axes[k];
    if (dir[i] > -1e-12f && dir[i] < 1e-12f) {
      if (origin[i] < lo[k] || origin[i] > hi[k]) return;
      continue;
    }
    float a = (lo[k] - origin[i]) / dir[i];
    float b = (hi[k] - origin[i]) / dir[i];
    if (a > b) std::swap(a, b);
    t0 = t0 > a ? t0 : a;
    t1 = t1 < b ? t1 : b;
    if (t0 > t1) return;
  }
  const uint32_t mark = nextMark();
  walkGridAlongRay(origin, dir, t0, t1, gridX_, gridZ_, cellSize_, nx_, nz_,
                   [&](int cx, int cz, float tEnter, float) {
                     if (tEnter > limit) return false;
                     const size_t cell = static_cast<size_t>(cz) * nx_ + cx;
                     for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                       const Entry& item = cellItems_[k];
                       if (mark_[item.slot] == mark) continue;
                       mark_[item.slot] = mark;
                       f(item.id);
                     }
                     return true;
                   });
}

}  // namespace lh
