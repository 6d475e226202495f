/*
 * Checks what UnitManager does with units from the moment they are set up until they die or are
 * cleared. The fixture starts a battle, so the level's turret is already listed; tests then add
 * heroes or pooled enemies with SetupUnitData, kill some, and read the lists, counters, energy and
 * game state. What a death does depends on the state at that moment: in play it is handled at
 * once, during a pause an enemy's death is kept for later, and after the end of a battle it is
 * ignored.
 */
#include "game/units/Character.h"
#include "tests/game/battle/BattleFixture.h"

namespace lh::test {

// A placed hero that only counts its victories.
class TestHero : public Character {
  LH_COMPONENT(TestHero, Character)
 public:
  int victories = 0;
  static void describe(FieldTable<TestHero>&) {}
  void Victory() override { ++victories; }
  // These overrides stay empty so that the hero does nothing of its own through them, and a change
  // in the lists or counts comes from the test's own steps.
  void Behaviour() override {}
  void FindTarget() override {}
  void Preview() override {}
  void OnTakedDamage() override {}
  void OnEffectEnd() override {}
};
LH_DEFINE_COMPONENT(TestHero)

namespace {

class UnitManagerTest : public BattleFixture {
 protected:
  // The base must be set up first, as buildScene needs its world. After StartGame and one frame
  // the battle is running, but no enemy is out yet.
  void SetUp() override {
    BattleFixture::SetUp();
    buildScene();
    game->StartGame();
    world.step();
  }
  TestHero* hero() {
    GameObject* root = world.createObject("Hero");
    world.createObject("Body", &root->transform())->addComponent<BodyPart>();
    auto* h = root->addComponent<TestHero>();
    // A hero built by hand has no record from the game's data, so it gets a small one here; the
    // health of 30 is checked later as its starting health.
    auto record = std::make_shared<UnitDataDetail>();
    record->health = 30;
    h->InitData(record);
    return h;
  }
  // An enemy copy from the pool, placed at `at` and set up like one out of a portal.
  Enemy* enemyAt(glm::vec3 at, UnitType kind = UnitType::E_Punching) {
    Unit* tmpl = registry->EnemyUnits.at(kind).get();
    // The quaternion takes w first, so (1, 0, 0, 0) means no rotation.
    GameObject* copy = world.system<ObjectPool>().spawn(tmpl->gameObject(), at, glm::quat(1, 0, 0, 0));
    auto* e = copy->getComponent<Enemy>();
    units->SetupUnitData(e, Team::ENEMY);
    return e;
  }
};

TEST_F(UnitManagerTest, CharactersAndEnemiesGetPrioritiesInOrderOthersAreOnlyListed) {
  // The level placed its turret at the start: listed, no priority.
  ASSERT_EQ(units->players().size(), 1u);
  EXPECT_NE(dynamic_cast<Turret*>(units->players()[0].get()), nullptr);
  TestHero* a = hero();
  TestHero* b = hero();
  units->SetupUnitData(a, Team::PLAYER);
  units->SetupUnitData(b, Team::PLAYER);
  Enemy* e0 = enemyAt({0, 0, 0});
  Enemy* e1 = enemyAt({1, 0, 0});
  EXPECT_EQ(a->priority, 0);
  EXPECT_EQ(b->priority, 1);
  // Each side counts its own priorities, so the first enemy gets 0 although two heroes are already
  // numbered.
  EXPECT_EQ(e0->priority, 0);
  EXPECT_EQ(e1->priority, 1);
  EXPECT_EQ(a->gameObject().layer(), Constant::PLAYER_LAYER);
  EXPECT_EQ(e0->gameObject().layer(), Constant::ENEMY_LAYER);
  EXPECT_TRUE(a->ready);
  EXPECT_EQ(a->currentHealth(), 30);
  units->SetupUnitData(nullptr, Team::PLAYER);  // nothing
  // The numbering starts again without touching units already listed, so the new hero gets 0 while
  // an older one still holds 0.
  units->ResetPriority();
  TestHero* c = hero();
  units->SetupUnitData(c, Team::PLAYER);
  EXPECT_EQ(c->priority, 0);
}

TEST_F(UnitManagerTest, AKilledEnemyIsCountedPaidRemovedAndReturnedToThePool) {
  std::vector<int> effects;
  BattleHooks::of(world).showEnergyEffect = [&](const glm::vec3&, int amount) { effects.push_back(amount); };
  world.stepSeconds(1.5f);  // the first wave's enemies are out
  ASSERT_FALSE(units->enemies().empty());
  // Spending comes first because a full stock would hide the payment: 10 - 7 = 3, and the enemy's
  // 5 brings it to 8.
  energy->BuyUnit(7);  // 3 left
  const size_t before = units->enemies().size();
  Unit* victim = units->enemies().back().get();
  kill(victim);
  EXPECT_EQ(units->enemies().size(), before - 1);
  EXPECT_EQ(units->totalEnemiesDied, 1);
  EXPECT_EQ(energy->CurrentEnergy(), 8);
  EXPECT_EQ(effects, (std::vector<int>{5}));
  EXPECT_FALSE(victim->gameObject().activeSelf());
}

TEST_F(UnitManagerTest, NearestEnemyIgnoresHeightKeepsTiesInListOrderAndFarOnesNeverBeatTheFirst) {
  // No frame is stepped in this test, so no enemy of the running wave can join the ones placed
  // here.
  units->ClearEnemyUnit();
  EXPECT_EQ(units->FindNeareatUnit({0, 0, 0}), nullptr);
  Enemy* far1 = enemyAt({40, 0, 0});
  Enemy* far2 = enemyAt({0, 0, 35});
  // far2 is nearer, 35 against 40, yet the first entry wins: beyond a certain range a later enemy
  // does not replace it.
  EXPECT_EQ(units->FindNeareatUnit({0, 0, 0}), far1);
  Enemy* tieA = enemyAt({2, 50, 0});
  Enemy* tieB = enemyAt({0, -9, 2});
  // On the ground both are 2 away, and the heights of 50 and -9 play no part, so the earlier entry
  // is kept.
  EXPECT_EQ(units->FindNeareatUnit({0, 0, 0}), tieA);
  // From here tieB is 0.5 away and tieA is 2.5, so a nearer enemy does win over an earlier one.
  EXPECT_EQ(units->FindNeareatUnit({0, 0, 1.5f}), tieB);
  (void)far2;
}

TEST_F(UnitManagerTest, AClearedEnemyReusedFromThePoolCountsAndPaysOnceWhenItDies) {
  units->ClearEnemyUnit();
  Enemy* first = enemyAt({0, 0, 0});
  units->ClearEnemyUnit();
  Enemy* again = enemyAt({0, 0, 0});
  ASSERT_EQ(again, first);  // the pool hands out the same copy
  // The same copy has now been set up twice. If the first setup still listened for its death, one
  // kill would count 2 and pay 10; starting from an empty stock makes the single payment of 5
  // visible.
  energy->BuyUnit(10);
  units->totalEnemiesDied = 0;
  kill(again);
  EXPECT_EQ(units->totalEnemiesDied, 1);
  EXPECT_EQ(energy->CurrentEnergy(), 5);
}

TEST_F(UnitManagerTest, ADeathReadWhilePausedIsHandledWhenPlayResumes) {
  units->ClearEnemyUnit();
  Enemy* last = enemyAt({0, 0, 0});
  game->PauseGame();
  world.step();
  // The pause is already in force here, so the dead enemy stays listed and uncounted until the
  // first frame of play.
  kill(last);
  world.stepFrames(10);
  EXPECT_EQ(units->enemies().size(), 1u);  // kept while paused
  EXPECT_EQ(units->totalEnemiesDied, 0);
  game->BackToGame();
  world.step();
  EXPECT_TRUE(units->IsThereNoEnemies());
  EXPECT_EQ(units->totalEnemiesDied, 1);
  EXPECT_FALSE(last->gameObject().activeSelf());
}

TEST_F(UnitManagerTest, ATurretFallenDuringAPauseLosesTheBattleWhenPlayResumes) {
  game->PauseGame();
  kill(units->players()[0].get());
  world.stepSeconds(2);
  EXPECT_EQ(game->GameState(), GameState::Pause);
  // Unlike an enemy, the turret leaves its list even during the pause; only the loss itself waits
  // for play.
  EXPECT_TRUE(units->players().empty());
  game->BackToGame();
  world.step();
  EXPECT_EQ(game->GameState(), GameState::EndGame);
  world.stepSeconds(1.1f);
  EXPECT_EQ(loseScreens, 1);
}

TEST_F(UnitManagerTest, DeathsOutsideABattleAreIgnoredUntilTheNextClear) {
  units->ClearEnemyUnit();
  Enemy* e = enemyAt({0, 0, 0});
  // The state is EndGame when the enemy dies, so the death is dropped for good, and going back to
  // play does not bring it up again.
  game->EndGame();
  kill(e);
  EXPECT_EQ(units->enemies().size(), 1u);
  EXPECT_EQ(units->totalEnemiesDied, 0);
  game->BackToGame();
  world.step();
  EXPECT_EQ(units->enemies().size(), 1u);  // only a pause keeps a death for later
  units->ClearUnit();
  EXPECT_TRUE(units->IsThereNoEnemies());
  EXPECT_TRUE(units->players().empty());
}

TEST_F(UnitManagerTest, TheTurretsFallLosesOnlyDuringABattleAndCheersEnemyCharacters) {
  TestHero* cheering = hero();
  // Only characters on the enemy side cheer, so a hero is listed there to have its victories
  // counted.
  units->SetupUnitData(cheering, Team::ENEMY);  // an enemy-side character
  TestHero* ours = hero();
  units->SetupUnitData(ours, Team::PLAYER);
  Unit* turret = units->players()[0].get();

  // The battle is already won when the turret falls, so the fall must not turn the win into a
  // loss.
  game->Win();
  kill(turret);
  // The turret and one hero were listed, and the hero is left.
  EXPECT_EQ(units->players().size(), 1u);  // removed all the same
  EXPECT_EQ(game->GameState(), GameState::EndGame);
  EXPECT_EQ(cheering->victories, 1);
  EXPECT_EQ(ours->victories, 0);
  // 3 s outlast both waits, 2 s for the win screen and 1 s for the lose screen, so a wrong loss
  // would show up here.
  world.stepSeconds(3);
  EXPECT_EQ(loseScreens, 0);
  EXPECT_EQ(winScreens, 1);
}

}  // namespace
}  // namespace lh::test
