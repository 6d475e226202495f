// A warmed battle allocates nothing in its steady frames: the heaviest level, its field held at
// the full 230 live units (every kind of both sides fighting, placing, dying and spawning, the
// turret holding), plays frame after frame without building anything. Counted by the same
// counter the benchmarks use: this test binary replaces operator new with it. The field's
// top-ups between frames are left out of the count, as the benchmark leaves them out. With
// LH_ALLOC_TRACE=1 a failure also lists the call stacks that allocated (see bench_field).

#include "AllocationCounter.h"
#include "engine/core/World.h"
#include "engine/storage/ResourceStore.h"
#include "game/battle/PoolWarmer.h"
#include "game/startup/Autoplay.h"
#include "game/startup/GameTypes.h"
#include "game/startup/HeldField.h"
#include "game/startup/RenderBench.h"
#include "tests/game/startup/GameContentTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lh::test {
namespace {

class SteadyFieldTest : public GameContentTest {};

TEST_F(SteadyFieldTest, AWarmedFullFieldPlaysItsFramesWithoutBuildingAnything) {
  AutoplayOptions options;
  options.progress = RenderBench::kHeavyProgress;
  options.seed = 1;
  options.levels = 1;
  Autoplay game(options);
  std::string error;
  ASSERT_TRUE(game.boot(&error)) << error;
  constexpr double kPlay = 12, kFill = 10, kCounted = 3;  // game seconds
  struct Frame {
    int number;
    uint64_t allocations;
  };
  std::vector<Frame> allocating;
  allocating.reserve(4096);  // the test's own list allocates nothing while it counts
  int counted = 0;
  uint64_t before = 0;
  const double start = game.world().clock().time;
  const bool trace = bench::traceWanted();
  bool done = false;  // the loop may play a frame more once asked to stop
  game.afterFrame = [&](World& world) {
    bench::tracing = false;
    if (done) return;
    const uint64_t made = bench::allocations - before;
    const double t = world.clock().time - start;
    if (t >= kPlay + kFill) {
      ++counted;
      if (made > 0) allocating.push_back({counted, made});
    }
    if (t >= kPlay + kFill + kCounted) {
      game.stopRequested = done = true;
      return;
    }
    if (t >= kPlay) {
      HeldField::holdTurret();
      HeldField::topUp(world, PoolWarmer::kFieldUnits);
    }
    before = bench::allocations;
    bench::tracing = trace && t >= kPlay + kFill;
  };
  game.playLevel();
  ASSERT_GT(counted, 100) << "the battle ended before the field was held";
  std::string frames;
  for (const Frame& f : allocating) frames += " #" + std::to_string(f.number) + ": " + std::to_string(f.allocations);
  // What may still allocate is a list of the physics growing to a new busiest moment: now and
  // then, once. Every spawn, death, shot, hit and interface answer of the battle takes what it
  // needs from room made before, so a frame that allocates more, or frames that allocate
  // often, mean one of them builds something again.
  constexpr uint64_t kGrowthPerFrame = 4;
  constexpr int kFramesPerGrowth = 50;
  uint64_t most = 0;
  for (const Frame& f : allocating) most = std::max(most, f.allocations);
  EXPECT_LE(most, kGrowthPerFrame) << "steady frames that allocated:" << frames;
  EXPECT_LE(static_cast<int>(allocating.size()), counted / kFramesPerGrowth)
      << allocating.size() << " of " << counted << " steady frames allocated:" << frames;
  if (trace && !allocating.empty()) bench::printWhere(stdout, 40);
}

}  // namespace
}  // namespace lh::test
