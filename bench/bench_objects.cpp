// Scene-object benchmarks: pool reuse of a 30-object template, and the engine's own cost of
// a frame with 5,000 live components.
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

namespace {

// A spawned unit carries one of these on each of its objects, so a spawn of the 30-object template
// has 30 onEnable resets to run.
class Part : public lh::Component {
 public:
  float health = 0;
  void onEnable() override { health = 100; }  // per-life reset
};

// Builds objects in branches under the root: each fifth index hangs from the root again, the rest
// from the object before. With 30, branches start at 1, 5, 10, 15, 20 and 25, giving 4 + 5 * 5 =
// 29 parts plus the root.
lh::GameObject* makeTemplate(lh::World& world, int objects) {
  lh::GameObject* root = world.createObject("unit");
  root->setActive(false);
  root->addComponent<Part>();
  lh::Transform* at = &root->transform();
  for (int i = 1; i < objects; ++i) {
    lh::GameObject* g = world.createObject("part", i % 5 == 0 ? &root->transform() : at);
    g->addComponent<Part>();
    at = &g->transform();
  }
  return root;
}

void BM_PoolSpawnDespawn30(benchmark::State& state) {
  lh::World world;
  auto& pool = world.system<lh::ObjectPool>();
  lh::GameObject* tmpl = makeTemplate(world, 30);
  lh::GameObject* parent = world.createObject("field");
  // Warm up: a copy exists and every container has its capacity.
  for (int i = 0; i < 4; ++i) pool.despawn(pool.spawn(*tmpl, {1, 0, 1}, glm::quat(1, 0, 0, 0), &parent->transform()));
  // Read after the warm-up, so the first copies' allocations stay out of the average per cycle.
  const uint64_t before = lh::bench::allocations.load();
  for (auto _ : state) {
    lh::GameObject* g = pool.spawn(*tmpl, {1, 0, 1}, glm::quat(1, 0, 0, 0), &parent->transform());
    pool.despawn(g);
  }
  state.counters["allocs_per_cycle"] =
      benchmark::Counter(double(lh::bench::allocations.load() - before) / double(state.iterations()));
}
BENCHMARK(BM_PoolSpawnDespawn30);

class Ticker : public lh::Component {
 public:
  int ticks = 0;
  // DoNotOptimize keeps the increment from being dropped, so each update does a little real work.
  void update() override { benchmark::DoNotOptimize(++ticks); }
};

void BM_FrameWith5000LiveComponents(benchmark::State& state) {
  lh::World world;
  for (int i = 0; i < 5000; ++i) world.createObject("t")->addComponent<Ticker>();
  // One step before timing keeps the world's first step out of the measured frames.
  world.step();
  for (auto _ : state) world.frame(1.0f / 60.0f);
  state.counters["components"] = 5000;
}
BENCHMARK(BM_FrameWith5000LiveComponents)->Unit(benchmark::kMicrosecond);

}  // namespace
