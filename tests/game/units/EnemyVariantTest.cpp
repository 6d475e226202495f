/*
 * Plays enemies frame by frame against a barrier or a single hit and reads back their state,
 * position, health and worn model. The units come up in a fixed order: record and team first, then
 * SetupData, then the target, and after that the world is stepped. In the gun and bomb tests the
 * stub attack's reach flag decides between attacking and marching, and its counters tell how often
 * the unit struck. The skin test builds its enemies by hand, because the look and the list of
 * skins must be in place before SetupData runs.
 */
#include "engine/anim/Model.h"
#include "engine/core/Log.h"
#include "engine/render/MaterialSet.h"
#include "game/units/GunToilet.h"
#include "game/units/HoldBomb.h"
#include "game/units/UFO.h"
#include "tests/game/units/UnitKindFixture.h"

namespace lh::test {
namespace {

class EnemyVariantTest : public UnitKindFixture {};

TEST_F(EnemyVariantTest, GunToiletShootsOncePerIntervalAndSearchesInBetween) {
  Barrie* wall = makeUnit<Barrie>("Wall", UnitType::P_Barrie, 100, Team::PLAYER, {0, 0, 3});
  GunToilet* toilet = makeUnit<GunToilet>("Toilet", UnitType::E_SixGunToilet, 100, Team::ENEMY);  // 2 shots a second
  ASSERT_TRUE(wall->SetupData());
  ASSERT_TRUE(toilet->SetupData());
  toilet->target = wall;
  StubAttack* gun = attackOf(toilet);

  std::vector<double> shots;
  int idleFrames = 0;
  // A shot at the start and one every 0.5 s makes four in these 120 frames; a fifth would be due 2
  // s after the first, past the last frame.
  for (int frame = 0; frame < 120; ++frame) {  // 2 s
    // The count from before the step shows whether this very frame fired. A frame that neither
    // fired nor ended in Idle is not counted, and the sum checked below then falls short of 120.
    const int before = gun->attacks;
    world.step(1.0f / 60);
    if (gun->attacks > before) {
      shots.push_back(world.clock().time);
      EXPECT_EQ(toilet->CurrentState(), EnemyState::Attack);
    } else if (toilet->CurrentState() == EnemyState::Idle) {
      ++idleFrames;
    }
  }
  ASSERT_EQ(shots.size(), 4u);
  // Shots fall on whole frames, so a gap may miss 0.5 s by one frame of 1/60 s; the last term
  // covers rounding.
  for (size_t i = 1; i < shots.size(); ++i) EXPECT_NEAR(shots[i] - shots[i - 1], 0.5, 1.0 / 60 + 1e-6);
  EXPECT_EQ(idleFrames + 4, 120) << "every frame between shots is spent standing";
  EXPECT_EQ(gun->stops, 4) << "each shot ends on the next frame";

  // Out of reach: back to the march, without shooting.
  gun->reach = false;
  world.stepFrames(30);
  EXPECT_EQ(toilet->CurrentState(), EnemyState::RunToTurret);
  EXPECT_EQ(gun->attacks, 4);
  // A target taken off the field is not shot at, even when the attack would reach it.
  gun->reach = true;
  // With reach true again, the inactive target is the one thing left to hold the shot back.
  wall->gameObject().setActive(false);
  world.stepFrames(30);
  EXPECT_EQ(gun->attacks, 4);
  EXPECT_EQ(toilet->CurrentState(), EnemyState::RunToTurret);
}

TEST_F(EnemyVariantTest, UfoStrafesSidewaysOnlyWithinItsCornerHeights) {
  struct Case {
    float height;
    bool right;
    float expectedX;  // after 1 s facing +Z
  };
  // At heights 30 and -26 the saucer must keep its x. At 10 it covers 5 units in a second, towards
  // negative x when not rotating right.
  for (const Case& c : {Case{30, false, 0}, Case{-26, false, 0}, Case{10, false, -5}, Case{10, true, 5}}) {
    SCOPED_TRACE(testing::Message() << "height " << c.height << (c.right ? " right" : " left"));
    Barrie* wall = makeUnit<Barrie>("Wall", UnitType::P_Barrie, 100, Team::PLAYER, {0, 0, 5});
    UFO* ufo = makeUnit<UFO>("Saucer", UnitType::E_Alien, 100, Team::ENEMY, {0, c.height, 0});
    ufo->isRotatingRight = c.right;
    wall->SetupData();
    ufo->SetupData();
    ufo->target = wall;
    world.step(1.0f / 60);  // enters Attack and strikes
    EXPECT_EQ(ufo->CurrentState(), EnemyState::Attack);
    EXPECT_EQ(attackOf(ufo)->attacks, 1);
    // Read after the entering step, so the distance covers exactly the 60 frames that follow,
    // which make 1 s.
    const float x0 = ufo->transform().position().x;
    world.stepFrames(60, 1.0f / 60);
    EXPECT_NEAR(ufo->transform().position().x - x0, c.expectedX, 0.01f);
    EXPECT_EQ(attackOf(ufo)->attacks, 1) << "one strike lasts while it stays in Attack";
    // Each case places its own pair, so this one is cleared away before the next is built.
    world.destroy(&wall->gameObject());
    world.destroy(&ufo->gameObject());
    world.step();
  }
}

TEST_F(EnemyVariantTest, BombCarrierDiesFiveFramesAfterItsBlast) {
  Barrie* wall = makeUnit<Barrie>("Wall", UnitType::P_Barrie, 100, Team::PLAYER, {0, 0, 1});
  HoldBomb* carrier = makeUnit<HoldBomb>("Carrier", UnitType::E_HoldBomb, 70, Team::ENEMY);
  wall->SetupData();
  carrier->SetupData();
  int deaths = 0;
  carrier->OnUnitDied.add([&](Unit&) { ++deaths; });
  StubAttack* bomb = attackOf(carrier);
  // Out of reach at first: five frames of marching show that the carrier does not go off merely
  // because it has a target.
  bomb->reach = false;
  carrier->target = wall;
  world.stepFrames(5, 0.02f);
  EXPECT_EQ(carrier->CurrentState(), EnemyState::RunToTurret);

  bomb->reach = true;  // it went off against the wall
  world.step(0.02f);
  ASSERT_EQ(carrier->CurrentState(), EnemyState::Attack);
  const double blast = world.clock().time;
  // Stays -1 until the health is first seen at zero, so a carrier that outlives the loop fails the
  // ASSERT_GE below.
  double zeroAt = -1;
  // Runs on to 0.3 s, well past the expected death at 0.1 s, so that a second OnUnitDied would
  // show in the count.
  while (world.clock().time - blast < 0.3) {
    world.step(0.02f);
    if (zeroAt < 0 && carrier->TakeDamageObject()->Health() <= 0) zeroAt = world.clock().time;
  }
  ASSERT_GE(zeroAt, 0);
  // Five frames of 0.02 s make 0.1 s; the tolerance lets the death come one frame early or late.
  EXPECT_NEAR(zeroAt - blast, 0.1, 0.021);
  EXPECT_EQ(deaths, 1);
}

TEST_F(EnemyVariantTest, EnemiesWearTheSkinOfTheCurrentMap) {
  addModels({"Model_E_Test_City", "Model_E_Test_Desert", "Model_E_Test_Moon"});
  maps.maps[1]->skin = EnemySkin::Desert;
  maps.maps[2]->skin = EnemySkin::Moon;
  struct Case {
    int progress;
    std::string model;
  };
  // Progress 0, 8 and 20 land on the first, second and third map. The first map's skin is not set
  // here and is expected to be City.
  for (const Case& c : {Case{0, "Model_E_Test_City"}, Case{8, "Model_E_Test_Desert"}, Case{20, "Model_E_Test_Moon"}}) {
    SCOPED_TRACE(c.model);
    GameObject* root = world.createObject("Enemy");
    world.createObject("Body", &root->transform())->addComponent<BodyPart>();
    GameObject* look = world.createObject("Look", &root->transform());
    look->addComponent<Model>()->model = "Model_E_Test_City";
    auto* enemy = root->addComponent<Enemy>();
    enemy->model = look;
    auto record = std::make_shared<EnemyUnitDataDetail>();
    record->id = UnitType::E_Witch;
    record->health = 10;
    // The record names its skins without the prefix of the model asset: E_Test_Desert must end up
    // worn as Model_E_Test_Desert.
    record->allSkins = {{EnemySkin::City, "E_Test_City"}, {EnemySkin::Desert, "E_Test_Desert"}, {EnemySkin::Moon, "E_Test_Moon"}};
    enemy->InitData(record);

    // The profile has to exist before SetupData, because the right model is expected straight
    // after that call, before any step.
    GameObject* persistent = world.createObject("Progress");
    auto* p = persistent->addComponent<PlayerProfile>();
    p->setStore(&store);
    p->UserData().currentProgress = c.progress;
    ASSERT_TRUE(enemy->SetupData());
    Model* worn = look->getComponent<Model>();
    EXPECT_EQ(worn->model, c.model);
    ASSERT_NE(worn->root(), nullptr);
    EXPECT_EQ(worn->root()->name(), "Model:" + c.model);
    // Only the worn look's parts are below the holder.
    int parts = 0;
    // Inactive children are passed over, so a look that was taken off may stay below the holder as
    // long as it is switched off.
    for (Transform* t : look->transform().children()) parts += t->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(parts, 1);
    // The worn look flashes at a hit and is itself again when the hit's effect ends.
    world.step(0.02f);
    auto* materials = worn->root()->getComponent<MaterialSet>();
    ASSERT_NE(materials, nullptr);
    // One point out of 10 health, so the enemy survives and can return to its normal material.
    enemy->TakeDamageObject()->TakeDamage(DamageInfo(1, AttackType::Normal));
    EXPECT_EQ(materials->mode, MaterialMode::HitFlash);
    // Six frames of 0.02 s, 0.12 s in all, must be enough for the flash to end.
    world.stepFrames(6, 0.02f);
    EXPECT_EQ(materials->mode, MaterialMode::Normal);
    world.destroy(root);
    // The next case brings a profile with its own progress, so this one must not stay beside it.
    world.destroy(persistent);
    world.step();
  }

  // A kind without a skin for the map's look keeps what it wears, and says so.
  GameObject* root = world.createObject("Enemy");
  world.createObject("Body", &root->transform())->addComponent<BodyPart>();
  GameObject* look = world.createObject("Look", &root->transform());
  look->addComponent<Model>()->model = "Model_E_Test_City";
  auto* enemy = root->addComponent<Enemy>();
  auto record = std::make_shared<EnemyUnitDataDetail>();
  record->id = UnitType::E_Witch;
  record->health = 10;
  // allSkins was left empty, so no skin can be found. That must not make SetupData fail: it still
  // returns true and leaves the model name alone.
  enemy->InitData(record);
  LogCapture log;
  ASSERT_TRUE(enemy->SetupData());
  EXPECT_TRUE(log.containsPart("E_Witch has no skin for the City look"));
  EXPECT_EQ(look->getComponent<Model>()->model, "Model_E_Test_City");
}

}  // namespace
}  // namespace lh::test
