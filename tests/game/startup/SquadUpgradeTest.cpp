// The main menu's HEALTH and ATTACK cards on the real game: what they cost shows in battle.
// Every unit placed after a step has more health and strikes harder than before it.

#include "tests/game/startup/FlowFixture.h"

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/SpawnUnitController.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/PlayerUnitConfig.h"
#include "game/units/Turret.h"
#include "game/units/Unit.h"

#include <glm/geometric.hpp>

namespace lh::test {
namespace {

using SquadUpgradeTest = FlowFixture;

// Each case starts the game again, taps its cards, enters battle, places one unit by touch and
// compares that unit's data with the configured figures for its kind and level.
TEST_F(SquadUpgradeTest, AStepOnTheHealthAndAttackCardsMakesEveryPlacedUnitStronger) {
  struct Case {
    const char* cards[2];
    float health, damage;  // factors on the kind's own statistics
  };
  // The first case taps nothing and pins the baseline at factor 1. The second shows that the
  // health card leaves damage alone, and the third that both steps hold together. With a
  // configured health of 100, one step expects 105.
  for (const Case& c : {Case{{nullptr, nullptr}, 1.0f, 1.0f}, Case{{"UpgradeHP", nullptr}, 1.05f, 1.0f},
                        Case{{"UpgradeHP", "UpgradeATK"}, 1.05f, 1.05f}}) {
    SCOPED_TRACE(testing::Message() << c.health << " " << c.damage);
    std::string error;
    ASSERT_TRUE(startGame(&error)) << error;
    ASSERT_TRUE(home());
    PlayerProfile* profile = PlayerProfile::Instance();
    profile->SetCoin(2000);
    World& world = game->world();
    world.stepSeconds(1);
    for (const char* name : c.cards) {
      // A null name is an unused card slot.
      if (!name) continue;
      GameObject* card = world.findObject(name);
      ASSERT_NE(card, nullptr) << name;
      Transform* button = card->transform().find("Button");
      ASSERT_NE(button, nullptr) << name;
      ASSERT_TRUE(tapAt(&button->gameObject())) << name;
      world.stepSeconds(0.5f);
    }

    ASSERT_TRUE(tap("PlayButton"));
    ASSERT_TRUE(until(MenuName::Gameplay, 1));
    Level* level = LevelManager::Instance()->map()->curLv.get();
    ASSERT_TRUE(level && level->curTurret);
    glm::vec3 forward = level->lvDirection;
    // Flattened before normalizing, so the spot lies a full 4 units from the turret along the
    // ground and at the turret's own height.
    forward.y = 0;
    const glm::vec3 at = level->curTurret->transform().position() + glm::normalize(forward) * 4.0f;
    SpawnUnitController* spawner = SpawnUnitController::Instance();
    Camera* camera = RenderScene::of(world).mainCamera();
    ASSERT_TRUE(spawner && camera);
    spawner->unitSpawn = UnitType::P_AkShoot;  // as its unit button chooses it
    // The touch is given in screen pixels, so the chosen ground spot is projected through the same
    // camera that shows the battle.
    const glm::vec3 screen = camera->worldToScreenPoint(at);
    Input& input = Input::of(world);
    input.beginFrame();
    input.pointerDown({screen.x, screen.y});
    world.frame(Autoplay::kFrameSeconds);
    // Taken between press and release, because the release empties prevUnit1.
    Ref<Unit> placedRef = spawner->prevUnit1;  // the touch's unit, until the finger lifts
    input.beginFrame();
    input.pointerUp({screen.x, screen.y});
    world.frame(Autoplay::kFrameSeconds);
    Unit* placed = placedRef.get();
    ASSERT_TRUE(placed && placed->data) << "the tap placed a unit";

    const UnitType kind = placed->data->id;
    // Looked up at the player's present level for this kind, so the cards' factors are the only
    // difference left to compare.
    auto own = GameDataManager::Instance()->playerUnitConfig()->GetPlayerDataDetail(kind, profile->GetPlayerUnitLevel(kind));
    ASSERT_NE(own, nullptr);
    // EXPECT_FLOAT_EQ allows only a few units in the last place, so a missing or doubled step
    // fails.
    EXPECT_FLOAT_EQ(placed->data->health, own->health * c.health);
    EXPECT_FLOAT_EQ(placed->data->attackData.attackDamage, own->attackData.attackDamage * c.damage);
  }
}

}  // namespace
}  // namespace lh::test
