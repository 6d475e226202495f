// The first level fought out on the game's real content with nobody's help: the bot's squad
// wins it with its blows, and a field left empty falls to the enemies' own blows on the turret.
// The turret left alone loses on every map too.

#include "engine/anim/Animator.h"
#include "engine/storage/ResourceStore.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/UnitManager.h"
#include "game/data/PlayerProfile.h"
#include "game/startup/Autoplay.h"
#include "game/startup/GameTypes.h"
#include "game/units/Enemy.h"
#include "game/units/NormalCharacter.h"
#include "game/units/Turret.h"
#include "tests/game/startup/GameContentTest.h"

#include <gtest/gtest.h>

#include <set>

namespace lh::test {
namespace {

class RealBattleTest : public GameContentTest {
 protected:
  static Turret* turret() {
    LevelManager* levels = LevelManager::Instance();
    Level* l = levels && levels->map() ? levels->map()->curLv.get() : nullptr;
    return l ? l->curTurret.get() : nullptr;
  }
};

TEST_F(RealBattleTest, TheBotWinsTheFirstLevelWithTheStartingSquadByItsOwnBlows) {
  AutoplayOptions options;
  options.seed = 1;
  Autoplay play(options);
  std::string error;
  ASSERT_TRUE(play.boot(&error)) << error;

  std::set<UnitType> kindsPlaced;
  bool heroFought = false, enemyHurt = false;
  play.afterFrame = [&](World&) {
    UnitManager* units = UnitManager::Instance();
    if (!units) return;
    for (const Ref<Unit>& ref : units->players()) {
      Unit* u = ref.get();
      if (!u) continue;
      kindsPlaced.insert(u->id());
      auto* hero = dynamic_cast<NormalCharacter*>(u);
      // The clip on show is the state's: an attack clip is what strikes.
      if (hero && hero->CurrentState() == NormalCharacterState::Attack && hero->anim() &&
          hero->anim()->state() == static_cast<int>(NormalCharacterState::Attack))
        heroFought = true;
    }
    for (const Ref<Unit>& ref : units->enemies())
      if (Unit* e = ref.get(); e && e->data) {
        const float h = e->TakeDamageObject()->Health();
        enemyHurt = enemyHurt || (h > 0 && h < e->data->health);
      }
  };
  const AutoplayResult r = play.playLevel();
  EXPECT_EQ(r.map, "Map1");
  EXPECT_EQ(r.level, "Level0");
  EXPECT_TRUE(r.won);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.enemiesSpawned, 10);
  EXPECT_EQ(r.enemiesKilled, 10);
  EXPECT_GT(r.unitsPlaced, 0);
  EXPECT_TRUE(heroFought);
  EXPECT_TRUE(enemyHurt) << "enemies die of blows, not at once";
  for (UnitType kind : kindsPlaced)
    EXPECT_TRUE(kind == UnitType::Turret || kind == UnitType::P_Barrie || kind == UnitType::P_PunchCombo ||
                kind == UnitType::P_AkShoot)
        << enumName(kind);
  EXPECT_TRUE(kindsPlaced.count(UnitType::P_PunchCombo) || kindsPlaced.count(UnitType::P_AkShoot));
  EXPECT_EQ(PlayerProfile::Instance()->UserData().currentProgress, 1);
}

TEST_F(RealBattleTest, ABattleWithNoPlacementsIsLostWhenTheTurretFallsToEnemyBlows) {
  AutoplayOptions options;
  options.seed = 1;
  options.placeUnits = false;
  Autoplay play(options);
  std::string error;
  ASSERT_TRUE(play.boot(&error)) << error;

  std::set<float> turretHealths;  // every value the turret's health took
  bool enemyStruck = false;
  play.afterFrame = [&](World&) {
    if (Turret* t = turret(); t && t->data) turretHealths.insert(t->TakeDamageObject()->Health());
    if (UnitManager* units = UnitManager::Instance())
      for (const Ref<Unit>& ref : units->enemies())
        if (auto* e = dynamic_cast<Enemy*>(ref.get()); e && e->CurrentState() == EnemyState::Attack && e->anim() &&
                                                      e->anim()->state() == static_cast<int>(EnemyState::Attack))
          enemyStruck = true;
  };
  const AutoplayResult r = play.playLevel();
  EXPECT_FALSE(r.won);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.unitsPlaced, 0);
  EXPECT_EQ(r.enemiesKilled, 0);
  EXPECT_TRUE(enemyStruck);
  ASSERT_FALSE(turretHealths.empty());
  EXPECT_LE(*turretHealths.begin(), 0.0f) << "the turret fell";
  // Worn down blow by blow from full health, not struck down at once.
  EXPECT_GT(turretHealths.size(), 5u);
  EXPECT_EQ(PlayerProfile::Instance()->UserData().currentProgress, 0);
}

// The turret is no army: on the first and last levels of the later maps a field left empty is
// lost too, and the few enemies that fall are bombers that blew themselves up on it.
TEST_F(RealBattleTest, TheTurretAloneLosesEveryMapAndKillsNextToNothing) {
  for (int progress : {7, 14, 20}) {
    SCOPED_TRACE(progress);
    AutoplayOptions options;
    options.seed = 2;
    options.progress = progress;
    options.placeUnits = false;
    Autoplay play(options);
    std::string error;
    ASSERT_TRUE(play.boot(&error)) << error;
    const AutoplayResult r = play.playLevel();
    EXPECT_FALSE(r.won) << Autoplay::line(r);
    EXPECT_FALSE(r.timedOut);
    EXPECT_LE(r.enemiesKilled * 10, r.enemiesSpawned) << Autoplay::line(r);
  }
}

}  // namespace
}  // namespace lh::test
