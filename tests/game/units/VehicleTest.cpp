/*
 * Drives the tank and the machine gun frame by frame and checks how they aim, when they fire and
 * which muzzles they use at a given level. Stub attacks, detectors and range checkers let a test
 * decide what the unit sees and reaches, and count what it does. The level comes from the player's
 * profile, so it is written there before a unit is set up. Units are assembled while inactive,
 * then enabled, then set up, and after that the world's steps do the work.
 */
#include "engine/core/ObjectPool.h"
#include <fmt/format.h>
#include "engine/tween/Tweens.h"
#include "game/combat/MachineGun.h"
#include "game/combat/ProjectileWeapon.h"
#include "game/combat/Tank.h"
#include "tests/game/units/UnitKindFixture.h"

#include <glm/gtc/quaternion.hpp>

namespace lh::test {
namespace {

class VehicleTest : public UnitKindFixture {
 protected:
  void SetUp() override {
    UnitKindFixture::SetUp();
    GameObject* persistent = world.createObject("Progress");
    profile = persistent->addComponent<PlayerProfile>();
    profile->setStore(&store);
  }

  // A tank with one body and one top per level; the top of level L has L muzzles.
  Tank* makeTank(int level, float attackSpeed) {
    profile->UserData().unitLevelData[UnitType::P_Tank] = level;
    GameObject* root = world.createObject("Tank");
    // Kept inactive so that the tank is not enabled before its attack, models and data are in
    // place.
    root->setActive(false);
    world.createObject("Body", &root->transform())->addComponent<BodyPart>();
    StubAttack* stub = world.createObject("Cannon", &root->transform())->addComponent<StubAttack>();
    world.createObject("Weapon", &root->transform())->addComponent<ProjectileWeapon>();
    std::vector<Ref<GameObject>> bodies, tops;
    // Levels run from 1 here, while the lists they fill are indexed from 0: level 2's body is
    // tankModels[1].
    for (int l = 1; l <= 3; ++l) {
      GameObject* body = world.createObject(fmt::format("Lv{}", l), &root->transform());
      GameObject* top = world.createObject("Top", &body->transform());
      top->transform().setLocalPosition({0, 1, 0});
      for (int m = 0; m < l; ++m) world.createObject(fmt::format("Muzzle{}", m), &top->transform());
      bodies.emplace_back(body);
      tops.emplace_back(top);
    }
    auto* tank = root->addComponent<Tank>();
    tank->attackObject = stub;
    tank->tankModels = bodies;
    tank->tankTops = tops;
    auto record = std::make_shared<UnitDataDetail>();
    record->id = UnitType::P_Tank;
    record->health = 900;
    // The second number is shots per second, so 0.5 means one every 2 s; the third is the range.
    record->attackData = AttackData(90, attackSpeed, 14, 0);
    tank->InitData(record);
    tank->SetTeam(Team::PLAYER);
    // Placed as the unit manager does it: enabled, then set up.
    root->setActive(true);
    tank->SetupData();
    return tank;
  }
  Unit* makeTarget(const glm::vec3& at) {
    Unit* foe = makeUnit<Barrie>("Foe", UnitType::E_Punching, 100, Team::ENEMY, at);
    foe->SetupData();
    return foe;
  }

  PlayerProfile* profile = nullptr;
};

TEST_F(VehicleTest, TankTopIsAlignedOnlyWithinTheCrossProductTolerance) {
  Tank* tank = makeTank(1, 1);
  attackOf(tank)->reach = false;  // no shot shakes the tank away from the measured offsets
  struct Case {
    float distance, degrees;
    bool aligned;
  };
  // The deciding length is about distance times the sine of the angle, so the allowed angle
  // shrinks as the target gets farther. At 1 unit, 18 degrees gives 0.309 and passes while 19
  // gives 0.326 and fails; at 10 units, 1.7 degrees gives 0.297 and passes while 2 gives 0.349 and
  // fails. A target straight behind gives 0 and so counts as aligned too.
  for (const Case& c : {Case{3, 0, true}, Case{3, 10, false}, Case{1, 18, true}, Case{1, 19, false}, Case{10, 1.7f, true},
                        Case{10, 2, false}, Case{5, 180, true}}) {
    SCOPED_TRACE(testing::Message() << c.distance << " units at " << c.degrees << " degrees");
    const float a = glm::radians(c.degrees);
    const glm::vec3 top = tank->tankTop->transform().position();
    // The target sits 5 units above the top at every angle. The height must not count towards the
    // alignment, or no case could pass.
    Unit* foe = makeTarget(top + glm::vec3(std::sin(a), 5, std::cos(a)) * glm::vec3(c.distance, 1, c.distance));
    // Each case starts from the same pose: the last turn is stopped, the top faces +z again, and
    // the flag is cleared because RotateTankTop gives no answer while it is set.
    tweens::kill(tank->tankTop->transform());
    tank->tankTop->transform().setRotation(glm::quat(1, 0, 0, 0));
    tank->isRotating = false;
    tank->setTarget(foe);
    EXPECT_EQ(tank->RotateTankTop(), c.aligned);
    EXPECT_TRUE(tank->isRotating);
    EXPECT_FALSE(tank->RotateTankTop()) << "no answer while the top turns";
    // 0.4 s, enough for a whole 0.3 s turn to finish before the direction is measured.
    world.stepFrames(20, 0.02f);  // the tank keeps turning its top after the target
    const glm::vec3 f = tank->tankTop->transform().forward();
    EXPECT_NEAR(f.y, 0, 1e-4f) << "the top turns about the vertical only";
    EXPECT_NEAR(f.x, std::sin(a), 1e-3f);
    EXPECT_NEAR(f.z, std::cos(a), 1e-3f);
    world.destroy(&foe->gameObject());
  }
}

TEST_F(VehicleTest, TankFiresOncePerIntervalOnlyWhenAimedAndShakesAtEachShot) {
  Tank* tank = makeTank(1, 0.5f);  // one shot every 2 s
  StubAttack* cannon = attackOf(tank);
  Unit* foe = makeTarget(tank->transform().position() + glm::vec3(6, 0, 0));  // 90 degrees to the right
  tank->setTarget(foe);
  std::vector<double> shots;
  bool shookAtShot = true;
  const glm::vec3 home = tank->transform().position();
  while (world.clock().time < 10.5) {
    // Comparing the count around a single step finds the very frame of a shot, so the shake and
    // the state can be checked at that moment.
    const int before = cannon->attacks;
    world.step(0.02f);
    if (cannon->attacks > before) {
      shots.push_back(world.clock().time);
      shookAtShot = shookAtShot && tank->isShaking;
      EXPECT_EQ(tank->CurrentState(), TankState::Attack);
    }
  }
  // A shot waits for the interval and then for the next aimed look, taken as each 0.3 s turn
  // of the top begins.
  ASSERT_GE(shots.size(), 4u);
  // Gaps run from 2 s to about 2.34 s, which leaves room for four or five shots in 10.5 s.
  ASSERT_LE(shots.size(), 5u);
  for (size_t i = 1; i < shots.size(); ++i) {
    EXPECT_GE(shots[i] - shots[i - 1], 2.0 - 1e-6);
    // The last term allows two 0.02 s frames and a little rounding on top of the interval and one
    // turn.
    EXPECT_LE(shots[i] - shots[i - 1], 2.0 + Tank::kTurnSeconds + 0.041);
  }
  EXPECT_EQ(cannon->stops, static_cast<int>(shots.size())) << "the frame after a shot ends it";
  EXPECT_TRUE(shookAtShot);
  // The shake moves the tank itself, so after 0.3 s it has to be back where it stood, or it would
  // drift a little with every shot.
  world.stepFrames(15, 0.02f);
  EXPECT_FALSE(tank->isShaking);
  EXPECT_NEAR(glm::distance(tank->transform().position(), home), 0, 1e-3f);

  // Out of reach it drives on and never fires.
  cannon->reach = false;
  // 3 s is longer than the longest gap between shots, so a tank that still fired would be caught.
  world.stepFrames(150, 0.02f);
  EXPECT_EQ(tank->CurrentState(), TankState::MoveToTarget);
  EXPECT_EQ(cannon->attacks, static_cast<int>(shots.size()));
}

TEST_F(VehicleTest, TankShowsTheBodyOfItsLevelAndFiresFromThatTop) {
  Tank* tank = makeTank(2, 1);
  for (int l = 0; l < 3; ++l) EXPECT_EQ(tank->tankModels[l]->activeSelf(), l == 1) << "body " << l + 1;
  EXPECT_EQ(tank->tankTop.get(), tank->tankTops[1].get());
  auto* weapon = tank->gameObject().getComponentInChildren<ProjectileWeapon>(true);
  // Two muzzles identify level 2's top, since the tops carry one, two and three. The parent check
  // then rules out muzzles taken from another top.
  ASSERT_EQ(weapon->shootPoints.size(), 2u);
  for (const Ref<GameObject>& m : weapon->shootPoints)
    EXPECT_EQ(m->transform().parent(), &tank->tankTops[1]->transform());
  EXPECT_EQ(tank->CurrentState(), TankState::MoveToTarget) << "a fresh copy is not ready when enabled";
  // One frame after setup the tank is ready, and with no target given it rests in Idle.
  world.step();
  EXPECT_EQ(tank->CurrentState(), TankState::Idle);
}

TEST_F(VehicleTest, MachineGunFiresFromItsLevelsMuzzlesOneIntervalAfterTakingAim) {
  profile->UserData().unitLevelData[UnitType::P_MachineGun] = 2;
  GameObject* root = world.createObject("Gun");
  root->setActive(false);
  world.createObject("Body", &root->transform())->addComponent<BodyPart>();
  auto* eyes = world.createObject("Eyes", &root->transform())->addComponent<StubDetector>();
  auto* reach = world.createObject("Reach", &root->transform())->addComponent<StubChecker>();
  GameObject* swivel = world.createObject("Swivel", &root->transform());
  auto* weapon = world.createObject("Weapon", &swivel->transform())->addComponent<CountingWeapon>();
  // Group g holds g + 1 muzzles that all bear the name G and its index, so both the count and the
  // names tell which group was chosen. Level 2 means index 1: two muzzles named G1.
  std::vector<std::vector<Ref<GameObject>>> groups(3);
  for (int g = 0; g < 3; ++g)
    for (int m = 0; m <= g; ++m) groups[g].emplace_back(world.createObject(fmt::format("G{}", g), &swivel->transform()));
  auto* gun = root->addComponent<MachineGun>();
  gun->atkObj = weapon;
  gun->body = swivel;
  gun->shootPoints = groups;
  auto record = std::make_shared<UnitDataDetail>();
  record->id = UnitType::P_MachineGun;
  record->health = 300;
  record->attackData = AttackData(8, 2, 12, 0);  // a burst every 0.5 s
  gun->InitData(record);
  gun->SetTeam(Team::PLAYER);
  root->setActive(true);
  ASSERT_TRUE(gun->SetupData());
  // The addresses are compared because the weapon has to read the unit's own attack data; a copy
  // would miss later changes to it.
  EXPECT_EQ(weapon->GetAtkData().get(), &gun->data->attackData);
  EXPECT_EQ(reach->range, 12);
  world.step(0.02f);
  ASSERT_EQ(weapon->shootPoints.size(), 2u) << "the level's group only";
  for (const Ref<GameObject>& m : weapon->shootPoints) EXPECT_EQ(m->name(), "G1");

  // Nobody in sight: it never gathers time towards a burst.
  world.stepFrames(25, 0.02f);
  EXPECT_TRUE(weapon->bursts.empty());
  EXPECT_EQ(gun->timeCount, 0);

  Unit* foe = makeTarget({5, 0, 0});  // to the gun's right
  eyes->answer = foe;
  const double seen = world.clock().time;
  world.stepFrames(100, 0.02f);  // 2 s
  // At one burst every 0.5 s about four fit into 2 s; asking for three leaves room for the time
  // spent taking aim.
  ASSERT_GE(weapon->bursts.size(), 3u);
  EXPECT_NEAR(weapon->bursts[0] - seen, 0.5, 0.05) << "one interval after taking aim";
  for (size_t i = 1; i < weapon->bursts.size(); ++i) EXPECT_NEAR(weapon->bursts[i] - weapon->bursts[i - 1], 0.5, 0.03);
  // The target lies along +x, and 0.9 accepts a direction within about 26 degrees of it.
  EXPECT_GT(swivel->transform().forward().x, 0.9f) << "the gun turned to the target";

  // Out of reach again: the count starts over.
  reach->reach = false;
  world.stepFrames(2, 0.02f);
  EXPECT_EQ(gun->timeCount, 0);
}

}  // namespace
}  // namespace lh::test
