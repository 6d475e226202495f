/*
 * Checks how the turret and the barriers answer damage, death and being placed again. A unit gets
 * its record and team, is set up with SetupData, and is then hit or forced to die while the test
 * reads its shields, health, sounds or blasts. Switching an object off and on stands for a trip
 * through the pool, after which it must be ready for another life. StubBomb keeps its results in
 * statics shared by all its copies, so the tests set the blast count to zero before they rely on
 * it.
 */
#include "engine/anim/Model.h"
#include "engine/core/ObjectPool.h"
#include <fmt/format.h>
#include "engine/tween/Tweens.h"
#include "game/units/BombBarrie.h"
#include "game/units/ElectricBarrie.h"
#include "tests/game/units/UnitKindFixture.h"

namespace lh::test {
namespace {

class StationaryUnitTest : public UnitKindFixture {
 protected:
  // A turret with `pieces` shield pieces, placed at `progress`.
  Turret* makeTurret(float health, int pieces, int progress) {
    // The turret's raised health is expected before the first step, so the profile holding the
    // progress has to be there before SetupData runs below.
    GameObject* persistent = world.createObject("Progress");
    auto* p = persistent->addComponent<PlayerProfile>();
    p->setStore(&store);
    p->UserData().currentProgress = progress;
    GameObject* root = world.createObject("Turret");
    world.createObject("Body", &root->transform())->addComponent<BodyPart>();
    GameObject* look = world.createObject("Look", &root->transform());
    look->addComponent<Model>()->model = "Model_T_City";
    std::vector<Ref<GameObject>> shields;
    for (int i = 0; i < pieces; ++i) shields.emplace_back(world.createObject(fmt::format("Shield{}", i), &root->transform()));
    auto* turret = root->addComponent<Turret>();
    turret->headRender = look;
    turret->turretHeads = {{MapID::Map1, "Model_T_City"}, {MapID::Map2, "Model_T_Desert"}, {MapID::Map3, "Model_T_Moon"}};
    turret->shields = shields;
    auto record = std::make_shared<UnitDataDetail>();
    record->id = UnitType::Turret;
    record->health = health;
    turret->data = record;
    // Both pointers start on the same record. Setup must move the turret to a record of its own
    // before raising the health, or the authored value would change with it.
    authored = record;
    turret->SetTeam(Team::PLAYER);
    turret->SetupData();
    return turret;
  }
  // One flag per piece in list order, so a false at the end means that the last piece has dropped.
  static std::vector<bool> shown(Turret* t) {
    std::vector<bool> out;
    for (const Ref<GameObject>& s : t->shields) out.push_back(s->activeSelf());
    return out;
  }
  std::shared_ptr<UnitDataDetail> authored;  // the record the last turret made was given
  static void hit(Unit* u, float damage) { u->TakeDamageObject()->TakeDamage(DamageInfo(damage, AttackType::Normal)); }
};

TEST_F(StationaryUnitTest, TurretShieldsDropFromTheLastAsHealthFallsAndComeBackWhenPlacedAgain) {
  addModels({"Model_T_City", "Model_T_Desert", "Model_T_Moon"});
  // Progress 0 adds no health, so 900 over three pieces gives steps of 300. The last piece goes
  // with the first hit, the next when health reaches 600 and the first at 300. The boundary itself
  // counts as fallen: 610 still shows two pieces, 600 shows one.
  Turret* turret = makeTurret(900, 3, 0);
  world.step();
  EXPECT_EQ(shown(turret), (std::vector<bool>{true, true, true}));
  hit(turret, 10);  // 890
  EXPECT_EQ(shown(turret), (std::vector<bool>{true, true, false}));
  hit(turret, 280);  // 610
  EXPECT_EQ(shown(turret), (std::vector<bool>{true, true, false}));
  hit(turret, 10);  // 600
  EXPECT_EQ(shown(turret), (std::vector<bool>{true, false, false}));
  hit(turret, 300);  // 300
  EXPECT_EQ(shown(turret), (std::vector<bool>{false, false, false}));

  // No SetupData here: switching the turret off and on must by itself bring back all three pieces,
  // although the last hit had left none.
  turret->gameObject().setActive(false);
  turret->gameObject().setActive(true);
  EXPECT_EQ(shown(turret), (std::vector<bool>{true, true, true}));
  turret->ForceDie();
  world.step();
  EXPECT_EQ(shown(turret), (std::vector<bool>{false, false, false})) << "a fallen turret shows no shield";
}

TEST_F(StationaryUnitTest, TurretGrowsWithProgressAndWearsTheHeadOfItsMap) {
  addModels({"Model_T_City", "Model_T_Desert", "Model_T_Moon"});
  Turret* turret = makeTurret(1000, 0, 11);  // four levels into Map2
  EXPECT_EQ(turret->data->health, 3200);  // 1000 + 200 x 11
  EXPECT_EQ(turret->currentHealth(), 3200) << "its first life starts at the raised maximum";
  world.step();
  EXPECT_EQ(turret->data->health, 3200);
  EXPECT_EQ(authored->health, 1000) << "the template's record stays as authored";
  EXPECT_EQ(turret->headRender->getComponent<Model>()->model, "Model_T_Desert");
  // A copy placed again keeps the raised maximum; its first frame does not come again.
  turret->SetupData();
  // Raising the already raised record once more would give 3200 + 2200 = 5400 instead.
  world.step();
  EXPECT_EQ(turret->currentHealth(), 3200);
}

TEST_F(StationaryUnitTest, BarrierShakesOnceForHitsWhileItShakes) {
  CountingBarrie* wall = makeUnit<CountingBarrie>("Wall", UnitType::P_Barrie, 600, Team::PLAYER, {2, 0, 0});
  wall->SetupData();
  world.step(0.02f);
  // Taken before the first hit, as the place the wall must be back at once its shake has ended.
  const glm::vec3 home = wall->transform().position();
  hit(wall, 1);
  EXPECT_TRUE(wall->isOnEffect);
  // Ten frames of 0.02 s leave the shake still running, so the next hit must not add a second
  // sound.
  world.stepFrames(10, 0.02f);  // 0.2 s
  hit(wall, 1);
  EXPECT_EQ(wall->sounds, 1);
  world.stepFrames(16, 0.02f);  // 0.52 s after the first hit: the one shake is over
  EXPECT_FALSE(wall->isOnEffect);
  EXPECT_NEAR(glm::distance(wall->transform().position(), home), 0, 1e-4f) << "a shake ends where it began";
  world.stepFrames(4, 0.02f);  // 0.6 s
  hit(wall, 1);
  EXPECT_EQ(wall->sounds, 2);
  EXPECT_TRUE(wall->isOnEffect);
  // All three hits cost their point, 600 - 3 = 597: a hit during the shake is spared the sound,
  // not the damage.
  EXPECT_EQ(wall->currentHealth(), 597);
}

TEST_F(StationaryUnitTest, BombBarrierGoesOffOnceAtEveryFallWithItsOwnDamage) {
  GameObject* root = world.createObject("BombWall");
  root->transform().setPosition({4, 0, 1});
  world.createObject("Body", &root->transform())->addComponent<BodyPart>();
  GameObject* bombObject = world.createObject("Bomb", &root->transform());
  // The bomb hangs 2 above the barrier's origin, yet the blast is expected at (4, 0, 1), the
  // barrier's own position, and not at (4, 2, 1).
  bombObject->transform().setLocalPosition({0, 2, 0});
  bombObject->addComponent<StubBomb>();
  auto* barrier = root->addComponent<BombBarrie>();
  auto record = std::make_shared<UnitDataDetail>();
  record->id = UnitType::P_BombBarrie;
  record->health = 450;
  record->attackData = AttackData(120, 1, 4, 0);
  barrier->InitData(record);
  barrier->SetTeam(Team::PLAYER);
  StubBomb::blasts = 0;

  ObjectPool& pool = world.system<ObjectPool>();
  // The blast count runs on across both lives, so it must equal the number of the life: 1 after
  // the first fall, 2 after the second.
  for (int life = 1; life <= 2; ++life) {
    SCOPED_TRACE(life);
    ASSERT_TRUE(barrier->SetupData());
    // Matters most in the second life: the bomb must be showing again after the blast of the
    // first.
    EXPECT_TRUE(bombObject->activeSelf());
    world.step();
    barrier->ForceDie();
    // Reading the health of a fallen barrier again and again must not set off further blasts; the
    // count is checked before any frame passes.
    for (int i = 0; i < 3; ++i) barrier->currentHealth();
    EXPECT_EQ(StubBomb::blasts, life);
    EXPECT_NEAR(glm::distance(StubBomb::lastAt, glm::vec3(4, 0, 1)), 0, 1e-4f);
    ASSERT_TRUE(StubBomb::lastAtk);
    EXPECT_EQ(StubBomb::lastAtk->attackDamage, 120);
    world.stepFrames(3);
    EXPECT_EQ(StubBomb::blasts, life) << "one blast per fall";
    // Back to the pool and out again, as the unit manager does it.
    root->setActive(false);
    root->setActive(true);
  }
  (void)pool;
}

TEST_F(StationaryUnitTest, BombBarriersOfAKindShareOnePoolOfBlastsOnTheirSide) {
  // The kind's template, asleep as content templates are.
  GameObject* kind = world.createObject("BombWallKind");
  kind->setActive(false);
  world.createObject("Body", &kind->transform())->addComponent<BodyPart>();
  GameObject* bomb = world.createObject("Bomb", &kind->transform());
  bomb->addComponent<StubBomb>();
  kind->addComponent<BombBarrie>();
  auto record = std::make_shared<UnitDataDetail>();
  record->id = UnitType::P_BombBarrie;
  record->health = 450;
  record->attackData = AttackData(120, 1, 4, 0);

  ObjectPool& pool = world.system<ObjectPool>();
  std::vector<BombBarrie*> walls;
  for (int i = 0; i < 3; ++i) {
    // The copies stand at x = 0, 4 and 8, so the place of a blast tells which wall it came from.
    GameObject* copy = pool.spawn(*kind, {4.0f * static_cast<float>(i), 0, 1}, glm::quat(1, 0, 0, 0));
    auto* wall = copy->getComponent<BombBarrie>();
    wall->InitData(record);
    wall->SetTeam(Team::PLAYER);
    ASSERT_TRUE(wall->SetupData());
    walls.push_back(wall);
  }
  world.step();
  StubBomb::blasts = 0;
  for (BombBarrie* wall : walls) {
    wall->ForceDie();
    for (int i = 0; i < 3; ++i) wall->currentHealth();
    // Each blast overwrites the statics, so layer and place are compared inside the loop, before
    // the next wall falls.
    EXPECT_EQ(StubBomb::lastLayer, wall->gameObject().layer()) << "a blast goes off on its barrier's side";
    EXPECT_NEAR(glm::distance(StubBomb::lastAt, wall->transform().position()), 0, 1e-4f);
  }
  EXPECT_EQ(StubBomb::blasts, 3);
  // The pool counts copies by the object they were made from. Three copies of the template's bomb
  // account for the three blasts.
  EXPECT_EQ(pool.madeCount(*bomb), 3u) << "every blast is a copy of the kind's bomb";
  // Each wall carries its own copy of the bomb. Had a blast been made from that one, its count
  // would be 1 here, and every new wall would need a pool of its own.
  for (BombBarrie* wall : walls) EXPECT_EQ(pool.madeCount(wall->bomb->gameObject()), 0u) << "no pool of its own";
}

TEST_F(StationaryUnitTest, ElectricBarrierHandsItsStatisticsToItsField) {
  ElectricBarrie* barrier = makeUnit<ElectricBarrie>("Fence", UnitType::P_ElectricBarrie, 700, Team::PLAYER);
  ASSERT_TRUE(barrier->SetupData());
  StubAttack* field = attackOf(barrier);
  ASSERT_TRUE(field->GetAtkData());
  // The 10 is the first value of the AttackData that makeUnit puts in the record.
  EXPECT_EQ(field->GetAtkData()->attackDamage, 10);
  // Compares addresses, not values: the field must point at the attackData inside the barrier's
  // record, so a separate copy with equal numbers would fail.
  EXPECT_EQ(field->GetAtkData().get(), &barrier->data->attackData) << "shared with the record";
  // Without a record there is nothing to hand over, and SetupData must report that by returning
  // false.
  barrier->data.reset();
  EXPECT_FALSE(barrier->SetupData());
}

}  // namespace
}  // namespace lh::test
