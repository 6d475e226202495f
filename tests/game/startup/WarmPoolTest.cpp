// A battle builds no shot or effect while it is played: the heaviest level, its field held at
// the full 230 live units (every kind of both sides fighting, the turret holding), takes every
// shot, hit number and effect of its frames from copies made when the level started.

#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/storage/ContentLoader.h"
#include "engine/storage/ResourceStore.h"
#include "game/battle/PoolWarmer.h"
#include "game/startup/Autoplay.h"
#include "game/startup/GameTypes.h"
#include "game/startup/HeldField.h"
#include "game/startup/RenderBench.h"
#include "tests/game/startup/GameContentTest.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace lh::test {
namespace {

class WarmPoolTest : public GameContentTest {};

TEST_F(WarmPoolTest, TheFullFieldTakesEveryShotAndEffectFromCopiesMadeAtTheStart) {
  AutoplayOptions options;
  options.progress = RenderBench::kHeavyProgress;
  options.seed = 1;
  options.levels = 1;
  Autoplay game(options);
  std::string error;
  ASSERT_TRUE(game.boot(&error)) << error;
  constexpr double kPlay = 12, kFill = 4, kHeld = 3;  // game seconds
  const std::vector<std::string> names = PoolWarmer::reservedTemplates();
  std::map<std::string, size_t> madeBefore;
  std::map<std::string, size_t> madeAfter;
  const double start = game.world().clock().time;
  game.afterFrame = [&](World& world) {
    const double t = world.clock().time - start;
    if (t < kPlay) return;
    HeldField::holdTurret();
    HeldField::topUp(world, PoolWarmer::kFieldUnits);
    ObjectPool& pool = world.system<ObjectPool>();
    auto made = [&](std::map<std::string, size_t>& into) {
      for (const std::string& name : names)
        if (GameObject* tmpl = world.system<ContentLoader>().getTemplate(world, name)) into[name] = pool.madeCount(*tmpl);
    };
    if (t >= kPlay + kFill && madeBefore.empty()) made(madeBefore);
    if (t >= kPlay + kFill + kHeld) {
      made(madeAfter);
      game.stopRequested = true;
    }
  };
  game.playLevel();
  ASSERT_EQ(madeAfter.size(), names.size()) << "the battle ended before the field was held";
  for (const std::string& name : names) {
    EXPECT_GT(madeBefore[name], 0u) << name << " was not warmed";
    EXPECT_EQ(madeAfter[name], madeBefore[name]) << "the held field made copies of " << name;
  }
}

}  // namespace
}  // namespace lh::test
