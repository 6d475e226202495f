// The unit kinds of the lane fought out on the game's real content: every enemy kind, alone on the
// first level, reaches the turret and hurts it; the tank, the machine gun and the barriers,
// set in the lane of a small wave, do their work on it.

#include "engine/storage/ResourceStore.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/Portal.h"
#include "game/battle/SpawnUnitController.h"
#include "game/battle/UnitManager.h"
#include "game/startup/Autoplay.h"
#include "game/startup/GameTypes.h"
#include "game/units/BombBarrie.h"
#include "game/units/Enemy.h"
#include "game/combat/MachineGun.h"
#include "game/combat/Tank.h"
#include "game/units/LookRotation.h"
#include "game/units/Turret.h"
#include "tests/game/startup/GameContentTest.h"

#include <gtest/gtest.h>

#include <memory>

namespace lh::test {
namespace {

class EnemyKindScenarioTest : public GameContentTest {
 protected:
  static Level* level() {
    LevelManager* levels = LevelManager::Instance();
    return levels && levels->map() ? levels->map()->curLv.get() : nullptr;
  }
  // A run of the first level whose one wave is `count` enemies of `kind`, the bot's hands off.
  static std::unique_ptr<Autoplay> boot(UnitType kind, int count, double maxSeconds) {
    AutoplayOptions options;
    options.seed = 3;
    options.placeUnits = false;
    options.maxGameSeconds = maxSeconds;
    auto play = std::make_unique<Autoplay>(options);
    std::string error;
    EXPECT_TRUE(play->boot(&error)) << error;
    Level* l = level();
    EXPECT_TRUE(l && l->data);
    if (!l || !l->data) return nullptr;
    Wave wave;
    wave.unitsInWave = {{kind, count}};
    wave.spawnPoint = PortalID::Portal0;
    l->data->waves = {wave};
    return play;
  }
  // The ground point `share` of the way from the turret to the first portal.
  static glm::vec3 laneAt(float share) {
    Level* l = level();
    const glm::vec3 turret = l->curTurret->transform().position();
    const glm::vec3 portal = l->portals.front()->transform().position();
    glm::vec3 p = turret + (portal - turret) * share;
    p.y = turret.y;
    return p;
  }
  // An enemy is hurt, or one has died (nothing else on the field fights them).
  static bool anyEnemyHurt() {
    UnitManager* units = UnitManager::Instance();
    if (units->totalEnemiesDied > 0) return true;
    for (const Ref<Unit>& ref : units->enemies())
      if (Unit* e = ref.get(); e && e->data && e->TakeDamageObject()->Health() < e->data->health) return true;
    return false;
  }
};

TEST_F(EnemyKindScenarioTest, EveryEnemyKindAloneReachesAndHurtsTheTurret) {
  for (UnitType kind : {UnitType::E_Punching, UnitType::E_AkShoot, UnitType::E_ThrowGrenade, UnitType::E_HoldBomb,
                        UnitType::E_Bazooka, UnitType::E_FireMan, UnitType::E_BazookaToilet, UnitType::E_SixGunToilet,
                        UnitType::E_Witch, UnitType::E_Alien}) {
    SCOPED_TRACE(enumName(kind));
    auto play = boot(kind, 1, 150);
    ASSERT_TRUE(play);
    float full = 0, lowest = 0;
    int spawnedOfKind = 0;
    play->afterFrame = [&](World&) {
      Level* l = level();
      Turret* t = l ? l->curTurret.get() : nullptr;
      if (!t || !t->data) return;
      if (full == 0) full = lowest = t->TakeDamageObject()->Health();
      lowest = std::min(lowest, t->TakeDamageObject()->Health());
      for (const Ref<Unit>& ref : UnitManager::Instance()->enemies())
        if (Unit* e = ref.get(); e && e->id() == kind) spawnedOfKind = 1;
      if (lowest < full) play->stopRequested = true;
    };
    const AutoplayResult r = play->playLevel();
    EXPECT_EQ(r.enemiesSpawned, 1);
    EXPECT_EQ(spawnedOfKind, 1);
    EXPECT_LT(lowest, full) << "the turret was never hurt in " << r.gameSeconds << " s";
  }
}

TEST_F(EnemyKindScenarioTest, PlayerEmplacementsDoTheirWorkInTheLane) {
  struct Case {
    UnitType kind;
    float share;  // of the way from the turret to the portal
  };
  for (const Case& c : {Case{UnitType::P_Tank, 0.25f}, Case{UnitType::P_MachineGun, 0.25f}, Case{UnitType::P_Barrie, 0.5f},
                        Case{UnitType::P_ElectricBarrie, 0.5f}, Case{UnitType::P_BombBarrie, 0.5f}}) {
    SCOPED_TRACE(enumName(c.kind));
    auto play = boot(UnitType::E_Punching, 3, 120);
    ASSERT_TRUE(play);
    Ref<Unit> placed;
    bool struck = false, enemyHurt = false, fired = false, blasted = false;
    play->afterFrame = [&](World&) {
      if (!placed) {
        Level* l = level();
        if (!l || !l->curTurret) return;
        const glm::vec3 d = glm::normalize(l->lvDirection);
        placed = SpawnUnitController::Instance()->SpawnPlayerUnit(c.kind, laneAt(c.share), LookRotation(d));
        ASSERT_TRUE(placed) << "not placed";
        return;
      }
      Unit* u = placed.get();
      if (u && u->data && u->TakeDamageObject()->Health() < u->data->health) struck = true;
      if (auto* tank = dynamic_cast<Tank*>(u); tank && tank->CurrentState() == TankState::Attack) fired = true;
      // The bomb barrier is brought down once an enemy stands at it.
      if (auto* bomb = dynamic_cast<BombBarrie*>(u); bomb && u->gameObject().activeInHierarchy() && !blasted)
        for (const Ref<Unit>& ref : UnitManager::Instance()->enemies())
          if (Unit* e = ref.get(); e && glm::distance(e->transform().position(), u->transform().position()) < 2.5f) {
            bomb->ForceDie();
            bomb->currentHealth();
            blasted = true;
            break;
          }
      enemyHurt = enemyHurt || anyEnemyHurt();
      const bool done = c.kind == UnitType::P_Barrie ? struck : enemyHurt;
      if (done) play->stopRequested = true;
    };
    const AutoplayResult r = play->playLevel();
    ASSERT_TRUE(placed);
    if (c.kind == UnitType::P_Barrie) {
      EXPECT_TRUE(struck) << "the enemies walked past the barrier";
    } else {
      EXPECT_TRUE(enemyHurt) << "no enemy was hurt in " << r.gameSeconds << " s";
    }
    if (c.kind == UnitType::P_Tank) {
      EXPECT_TRUE(fired);
    }
    if (c.kind == UnitType::P_BombBarrie) {
      EXPECT_TRUE(blasted);
    }
  }
}

}  // namespace
}  // namespace lh::test
