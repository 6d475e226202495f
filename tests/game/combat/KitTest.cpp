// The booster kits: the nuke's drop and its sure critical, the unit booster's draw and
// placement, and the footprint box.

#include "engine/core/ObjectPool.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/combat/Nuke.h"
#include "game/combat/UnitBooster.h"
#include "game/combat/UnitBox.h"
#include "game/data/GameDataManager.h"
#include "game/units/LookRotation.h"
#include "game/units/Turret.h"
#include "tests/game/combat/CombatFixture.h"

#include <glm/geometric.hpp>

#include <map>

namespace lh::test {
namespace {

// Gives the kits a data service holding one nuke record and one unit record, plus a lane
// direction, so that each test only builds its own kit object, calls Init and then fires it with
// ActiveKit.
class KitTest : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    auto nuke = std::make_shared<BoosterData>();
    nuke->id = BoosterType::Nuke;
    nuke->kit = "Kit_Nuke";
    boosters->kits = {nuke};
    boosters->units = std::make_shared<BoosterUnitData>();
    boosters->units->id = BoosterType::Unit;
    boosters->units->kit = "Kit_Unit";
    // The kits read their records from the game data service, as in the game.
    GameDataManager::Config records;
    records.boosters = boosters;
    world.createObject("Data")->addComponent<GameDataManager>()->UseConfig(std::move(records));
    // The direction is 2 long on purpose of the checks below: used without normalising, a two-unit
    // step back from the turret at z -10 would end at -14 instead of the expected -12.
    UnitHooks::of(world).levelDirection = [] { return std::optional<glm::vec3>(glm::vec3(0, 0, 2)); };
  }
  // Builds a kit whose object name equals the kit string in the nuke record. The grenade template
  // stays inactive, so only copies spawned from it take part in the world.
  Nuke* nuke() {
    GameObject* bomb = world.createObject("Grenade");
    bomb->setActive(false);
    bomb->addComponent<SphereCollider>()->radius = 0.3f;
    bomb->addComponent<Rigidbody>();
    bomb->addComponent<Blast>();
    GameObject* kit = world.createObject("Kit_Nuke");
    auto* n = kit->addComponent<Nuke>();
    n->grenadeTemplate = bomb;
    return n;
  }
  // The player's view: the main camera at `origin`, looking along `direction`.
  void aimAt(glm::vec3 origin, glm::vec3 direction) {
    // The camera is made once and then moved, so a second call within a test does not leave two
    // objects tagged as the main camera.
    if (!camera) {
      camera = world.createObject("Main Camera")->addComponent<Camera>();
      camera->gameObject().setTag("MainCamera");
    }
    camera->transform().setPosition(origin);
    camera->transform().setRotation(LookRotation(direction));
  }
  Camera* camera = nullptr;

  // The data service holds this same object through a shared pointer, so a test can edit the
  // records after SetUp and the next Init sees the change.
  std::shared_ptr<BoosterConfig> boosters = std::make_shared<BoosterConfig>();
};

TEST_F(KitTest, NukeDropsASureCriticalGrenadeAboveTheAimedPointAndNothingAtTheSky) {
  ground();
  Nuke* kit = nuke();
  kit->Init();
  ASSERT_TRUE(kit->data);
  EXPECT_EQ(kit->data->id, BoosterType::Nuke);
  world.step(kFrame);
  ObjectPool& pool = world.system<ObjectPool>();

  // The view ray climbs away from the ground and meets nothing, so there is no point to drop on
  // and the pool must stay empty.
  aimAt({0, 20, -20}, glm::normalize(glm::vec3(0, 1, 1)));  // open sky
  kit->ActiveKit();
  EXPECT_EQ(pool.liveCount(*kit->grenadeTemplate), 0u);

  aimAt({3, 20, -20}, glm::normalize(glm::vec3(0, -1, 1)));  // the ground at (3, 0, 0)
  kit->ActiveKit();
  ASSERT_EQ(pool.liveCount(*kit->grenadeTemplate), 1u);
  std::vector<Blast*> live;
  // The search can return the template as well as the spawned copy, so the template is filtered
  // out before counting.
  for (Blast* b : world.findObjectsOfType<Blast>())
    if (&b->gameObject() != kit->grenadeTemplate.get()) live.push_back(b);
  ASSERT_EQ(live.size(), 1u);
  Blast* bomb = live.front();
  const glm::vec3 at = bomb->transform().position();
  EXPECT_NEAR(at.x, 3, 1e-3f);
  EXPECT_NEAR(at.y, 30, 1e-3f);
  EXPECT_NEAR(at.z, 0, 1e-3f);
  ASSERT_TRUE(bomb->AtkData);
  EXPECT_EQ(*bomb->AtkData, AttackData(5000, 1, 100, 1));
  bomb->Attack();
  // A critical chance of 1 makes the result exact: 5000 times 1.75 is 8750.
  EXPECT_EQ(*bomb->GetHitInfo(), HitInfo(8750, AttackType::Critical, 0));
  // Pushed along the lane on the next step.
  world.step(kFrame);
  EXPECT_GT(bomb->gameObject().getComponent<Rigidbody>()->velocity().z, 1.0f);
}

// The kind is drawn at each preparation, evenly; every booster of one level places it, two
// units behind the turret, facing up the lane.
TEST_F(KitTest, UnitBoosterDrawsItsKindPerLevelAndPlacesItBehindTheTurret) {
  GameObject* kitObject = world.createObject("Kit_Unit");
  auto* kit = kitObject->addComponent<UnitBooster>();
  kit->Init();
  // With an empty list the draw has nothing to pick, and Count stands for no unit.
  EXPECT_EQ(kit->curUnit, UnitType::Count);  // no kinds configured

  boosters->units->unitIds = {UnitType::P_Swat, UnitType::P_Tank, UnitType::P_Goku};
  std::map<UnitType, int> drawn;
  const int levels = 3000;
  for (int i = 0; i < levels; ++i) {
    kit->Init();
    ++drawn[kit->curUnit];
  }
  ASSERT_EQ(drawn.size(), 3u);
  // An even draw gives about 1000 of each kind; the tolerance accepts 880 to 1120, over four
  // standard deviations, so chance failures are rare.
  for (auto& [kind, n] : drawn) EXPECT_NEAR(n / float(levels), 1 / 3.0f, 0.04f) << enumName(kind);

  Turret* turret = unit<Turret>("Turret", {4, 0, -10}, Constant::PLAYER_LAYER);
  struct Placed {
    UnitType kind;
    glm::vec3 at;
    glm::quat facing;
  };
  std::vector<Placed> placed;
  // The hook records each request instead of building a unit, and returns the turret merely to
  // have a valid Unit. It captures locals by reference, so it must not be called after this test
  // body ends.
  UnitHooks::of(world).placeUnit = [&](UnitType kind, const glm::vec3& at, const glm::quat& facing) -> Unit* {
    placed.push_back({kind, at, facing});
    return turret;
  };
  world.step(kFrame);
  kit->ActiveKit();
  kit->ActiveKit();
  ASSERT_EQ(placed.size(), 2u);
  // Both placements match the last kind drawn, which shows that ActiveKit does not draw again.
  EXPECT_EQ(placed[0].kind, kit->curUnit);
  EXPECT_EQ(placed[1].kind, kit->curUnit);
  EXPECT_NEAR(glm::length(placed[0].at - glm::vec3(4, 0, -12)), 0, 1e-4f);
  const glm::vec3 facing = placed[0].facing * glm::vec3(0, 0, 1);
  EXPECT_NEAR(facing.z, 1, 1e-4f);
}

TEST_F(KitTest, UnitBoxIsFreeWhenNoOtherFootprintOverlapsIt) {
  auto footprint = [&](glm::vec3 at) {
    GameObject* o = world.createObject("Footprint");
    o->setLayer(Constant::UNIT_BOX_LAYER);
    o->transform().setPosition(at);
    auto* box = o->addComponent<BoxCollider>();
    box->isTrigger = true;
    auto* b = o->addComponent<UnitBox>();
    b->boxCollider = box;
    return b;
  };
  UnitBox* mine = footprint({0, 0, 0});
  world.step(kFrame);
  // A box must not count itself as an overlap, or no spot would ever be free.
  EXPECT_TRUE(mine->CanPlace());
  // The centres are 0.8 apart, so the overlap relies on the default box size being wider than that
  // along x.
  footprint({0.8f, 0, 0});
  world.step(kFrame);
  EXPECT_FALSE(mine->CanPlace());
}

}  // namespace
}  // namespace lh::test
