// Placing beside a standing gun on the real game: a machine gun looks out over its whole range,
// and that look must not cover the ground around it. A tap a few steps from a placed gun places
// the next unit; a tap on the gun itself still places nothing.

#include "tests/game/startup/FlowFixture.h"

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/SpawnUnitController.h"
#include "game/units/Turret.h"

#include <glm/geometric.hpp>

namespace lh::test {
namespace {

using PlacementBesideGunTest = FlowFixture;

TEST_F(PlacementBesideGunTest, ATapAFewStepsFromAPlacedMachineGunPlacesTheNextUnit) {
  struct Case {
    float across;  // world units from the gun, across the lane
    bool places;
  };
  for (const Case& c : {Case{4, true}, Case{-6, true}, Case{0, false}}) {
    SCOPED_TRACE(c.across);
    AutoplayOptions options;
    options.seed = 2;
    options.squad = {"P_MachineGun", "P_AkShoot"};
    game = std::make_unique<Autoplay>(options);
    std::string error;
    ASSERT_TRUE(game->boot(&error)) << error;
    ASSERT_TRUE(home());
    ASSERT_TRUE(tap("PlayButton"));
    ASSERT_TRUE(until(MenuName::Gameplay, 1));
    World& world = game->world();
    Level* level = LevelManager::Instance()->map()->curLv.get();
    ASSERT_TRUE(level && level->curTurret);
    glm::vec3 forward = level->lvDirection;
    forward.y = 0;
    forward = glm::normalize(forward);
    const glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), forward);
    const glm::vec3 gunAt = level->curTurret->transform().position() + forward * 4.0f;
    SpawnUnitController* spawner = SpawnUnitController::Instance();
    Camera* camera = RenderScene::of(world).mainCamera();
    ASSERT_TRUE(spawner && camera);
    // A finger down and up on the field over `at`, with `kind` chosen on the unit buttons.
    auto tapField = [&](UnitType kind, glm::vec3 at) {
      spawner->unitSpawn = kind;
      const glm::vec3 screen = camera->worldToScreenPoint(at);
      Input& input = Input::of(world);
      input.beginFrame();
      input.pointerDown({screen.x, screen.y});
      world.frame(Autoplay::kFrameSeconds);
      input.beginFrame();
      input.pointerUp({screen.x, screen.y});
      world.frame(Autoplay::kFrameSeconds);
      world.stepSeconds(1);  // the unit grows in
    };
    const int before = spawner->tapPlacements;
    tapField(UnitType::P_MachineGun, gunAt);
    ASSERT_EQ(spawner->tapPlacements, before + 1) << "the gun itself";
    tapField(UnitType::P_AkShoot, gunAt + right * c.across);
    EXPECT_EQ(spawner->tapPlacements, before + 1 + (c.places ? 1 : 0));
  }
}

}  // namespace
}  // namespace lh::test
