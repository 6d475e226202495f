// A unit taken again from the pool looks as new: in a battle of the game as shipped, every
// enemy copy placed a second time, after dying of a hit in its first life, comes back in its
// own look, never in the hit flash its killing blow started.

#include "engine/core/World.h"
#include "engine/render/MaterialSet.h"
#include "engine/storage/ResourceStore.h"
#include "game/battle/UnitManager.h"
#include "game/startup/Autoplay.h"
#include "game/startup/GameTypes.h"
#include "game/units/Unit.h"
#include "tests/game/startup/GameContentTest.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace lh::test {
namespace {

class PooledLookTest : public GameContentTest {};

TEST_F(PooledLookTest, AReusedEnemyComesBackInItsOwnLook) {
  AutoplayOptions options;
  options.seed = 4;
  options.maxGameSeconds = 200;
  Autoplay play(options);
  std::string error;
  ASSERT_TRUE(play.boot(&error)) << error;
  std::set<const Unit*> seen, alive;
  int reused = 0;
  play.afterFrame = [&](World&) {
    std::set<const Unit*> aliveNow;
    for (const Ref<Unit>& ref : UnitManager::Instance()->enemies()) {
      Unit* e = ref.get();
      if (!e || !e->ready) continue;
      aliveNow.insert(e);
      if (alive.count(e)) continue;
      if (seen.count(e)) {  // a copy that lived before
        ++reused;
        std::vector<MaterialSet*> sets;
        e->gameObject().getComponentsInChildren(sets, true);
        for (MaterialSet* s : sets)
          EXPECT_EQ(s->mode, MaterialMode::Normal) << e->gameObject().name() << " came back in the hit flash";
      }
      seen.insert(e);
    }
    alive = aliveNow;
  };
  const AutoplayResult r = play.playLevel();
  EXPECT_GT(r.enemiesKilled, 0) << Autoplay::line(r);
  EXPECT_GT(reused, 0) << "no enemy copy was placed twice: " << Autoplay::line(r);
}

}  // namespace
}  // namespace lh::test
