// The broad phase against the plain answer: every pair of boxes, tested one by one.

#include "engine/physics/BroadphaseGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace lh {
namespace {

using Pairs = std::multiset<std::pair<uint32_t, uint32_t>>;

bool listens(const BroadphaseGrid::Item& a, const BroadphaseGrid::Item& b) {
  return (a.listenTags & b.tags) != 0 || (a.listenLayers & b.group) != 0;
}

// What the grid must report, found the slow way.
Pairs everyPair(const std::vector<BroadphaseGrid::Item>& items) {
  Pairs out;
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j) {
      const auto &a = items[i], &b = items[j];
      if (!(a.trigger || b.trigger) || !(a.mask & b.group) || !(b.mask & a.group)) continue;
      if (!listens(a, b) && !listens(b, a)) continue;
      if (a.bounds.intersects(b.bounds)) out.insert(std::minmax(a.id, b.id));
    }
  return out;
}

struct Field {
  int items;
  int layers;     // layers in use; their matrix is drawn at random
  int tagKinds;   // how many different tag and listener sets are drawn from
  int large;      // boxes spanning much or all of the field
  unsigned seed;
};

std::vector<BroadphaseGrid::Item> makeField(const Field& f) {
  std::mt19937 rng(f.seed);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  std::vector<uint32_t> masks(f.layers, 0);
  for (int a = 0; a < f.layers; ++a)
    for (int b = a; b < f.layers; ++b)
      if (pick(3) != 0) masks[a] |= 1u << b, masks[b] |= 1u << a;
  struct Tags {
    uint64_t tags, listenTags;
    uint32_t listenLayers;
  };
  std::vector<Tags> tagKinds;
  for (int k = 0; k < f.tagKinds; ++k)
    tagKinds.push_back({uint64_t{1} << pick(40), pick(2) ? uint64_t{1} << pick(40) : 0,
                        pick(4) == 0 ? 1u << pick(f.layers) : 0u});
  std::vector<BroadphaseGrid::Item> items;
  std::vector<uint32_t> ids(f.items);
  for (int i = 0; i < f.items; ++i) ids[i] = static_cast<uint32_t>(i * 7 + 3);
  std::shuffle(ids.begin(), ids.end(), rng);  // ids are the caller's, in any order
  for (int i = 0; i < f.items; ++i) {
    BroadphaseGrid::Item it;
    glm::vec3 half(uniform(0.1f, 1.5f), uniform(0.1f, 2.0f), uniform(0.1f, 1.5f));
    if (i < f.large) half.x = half.z = i == 0 ? 40.0f : uniform(10.0f, 25.0f);  // the ground, walls
    if (i % 9 == 1) half.x = half.z = uniform(3.0f, 6.0f);  // a detection range
    const glm::vec3 c(uniform(-30, 30), uniform(-1, 3), uniform(-30, 30));
    it.bounds = {c - half, c + half};
    it.id = ids[i];
    const int layer = pick(f.layers);
    it.group = 1u << layer;
    it.mask = masks[layer];
    it.trigger = pick(5) != 0;
    const Tags& t = tagKinds[pick(f.tagKinds)];
    it.tags = t.tags;
    it.listenTags = t.listenTags;
    it.listenLayers = t.listenLayers;
    items.push_back(it);
  }
  return items;
}

// Kinds few and many (past what the grid sorts into groups), crowded and sparse fields, with
// and without boxes that cover the field, one grid built again for each: each pair once, and
// exactly the pairs that meet; a box query finds exactly the boxes it touches.
TEST(BroadphaseGrid, ReportsEveryPairThatMeetsOnceAndQueriesFindEveryBox) {
  const Field fields[] = {
      {300, 3, 4, 0, 1},     // a few kinds, crowded
      {600, 4, 6, 3, 2},     // with the ground and walls
      {400, 12, 30, 2, 3},   // more kinds than the grid groups
      {80, 2, 2, 1, 4},      // sparse
      {1200, 3, 3, 0, 5},    // very crowded: hundreds of boxes per cell
  };
  BroadphaseGrid grid;
  for (const Field& f : fields) {
    const std::vector<BroadphaseGrid::Item> items = makeField(f);
    grid.build(items);
    Pairs got;
    grid.forEachPair([&](uint32_t a, uint32_t b) { got.insert(std::minmax(a, b)); });
    const Pairs want = everyPair(items);
    EXPECT_FALSE(want.empty()) << "seed " << f.seed;
    EXPECT_EQ(got, want) << "seed " << f.seed << ": " << got.size() << " pairs reported, " << want.size()
                         << " meet";
    for (const Bounds& probe : {Bounds{{-3, 0, -3}, {3, 1, 3}}, Bounds{{20, -5, -40}, {45, 5, 40}}}) {
      std::multiset<uint32_t> found, touched;
      grid.query(probe, [&](uint32_t id) { found.insert(id); });
      for (const BroadphaseGrid::Item& it : items)
        if (it.bounds.intersects(probe)) touched.insert(it.id);
      EXPECT_EQ(found, touched) << "seed " << f.seed;
    }
  }
}

}  // namespace
}  // namespace lh
