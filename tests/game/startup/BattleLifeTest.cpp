// What each battle hands its units, on the real content and through the player's inputs: a
// pooled copy lives its new life with the statistics of now (the level's power, the turret's
// progress bonus), a quick tap on the field places a unit, the energy count never reads above
// its bar, and home after a defeat shows no lost turret.

#include "tests/game/startup/FlowFixture.h"

#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/EnergyManager.h"
#include "game/battle/GameController.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/SpawnUnitController.h"
#include "game/battle/UnitManager.h"
#include "game/data/EnemyUnitConfig.h"
#include "game/data/PlayerProfile.h"
#include "game/data/PlayerUnitConfig.h"
#include "game/interface/GameplayUI.h"
#include "game/units/BattleData.h"
#include "game/units/BodyPart.h"
#include "game/units/Turret.h"
#include "game/units/Unit.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <set>

namespace lh::test {
namespace {

class BattleLifeTest : public FlowFixture {
 protected:
  void boot(int progress = 0) { bootAt(progress); }
  void play() {
    ASSERT_TRUE(tap("PlayButton"));
    ASSERT_EQ(GameController::Instance()->GameState(), GameState::Playing);
    world().stepSeconds(0.5f);  // the gameplay screen slides in
  }
  // The settings' home button in the middle of the battle.
  void goHome() {
    ASSERT_TRUE(tap("PauseButton"));
    world().stepSeconds(0.5f);
    ASSERT_TRUE(tap("Home"));
    world().stepSeconds(1.5f);
    ASSERT_EQ(top(), MenuName::MainMenu);
  }
  // Frames (the bot placing units when `withBot`), calling `each` after every one, until
  // `done` holds; false after `seconds`.
  template <class Done, class Each>
  bool until(float seconds, Done done, Each each, bool withBot) {
    for (float t = 0; t < seconds; t += Autoplay::kFrameSeconds) {
      if (done()) return true;
      if (withBot) game->bot().beforeFrame(world());
      world().frame(Autoplay::kFrameSeconds);
      each();
    }
    return done();
  }
  using FlowFixture::until;
  World& world() { return game->world(); }

  static Level* level() {
    LevelManager* levels = LevelManager::Instance();
    return levels && levels->map() ? levels->map()->curLv.get() : nullptr;
  }
  // The units the player placed (the turret left out).
  static std::vector<Unit*> placed() {
    std::vector<Unit*> out;
    for (const Ref<Unit>& u : UnitManager::Instance()->players())
      if (Unit* unit = u.get(); unit && !dynamic_cast<Turret*>(unit)) out.push_back(unit);
    return out;
  }
  std::vector<Turret*> turretsShown() {
    std::vector<Turret*> out;
    for (Turret* t : world().findObjectsOfType<Turret>())
      if (t->gameObject().activeInHierarchy()) out.push_back(t);
    return out;
  }
  static int shieldsUp(const Turret& t) {
    int n = 0;
    for (const Ref<GameObject>& s : t.shields)
      if (GameObject* g = s.get(); g && g->activeInHierarchy()) ++n;
    return n;
  }
  // The ground spot in front of the turret where a player puts a first unit, on screen.
  glm::vec2 fieldSpot(float side = 0) {
    Level* l = level();
    Turret* t = l ? l->curTurret.get() : nullptr;
    Camera* camera = RenderScene::of(world()).mainCamera();
    if (!t || !camera) return glm::vec2(-1);
    glm::vec3 forward = l->lvDirection;
    forward.y = 0;
    forward = glm::normalize(forward);
    const glm::vec3 right = glm::cross(glm::vec3(0, 1, 0), forward);
    const glm::vec3 s = camera->worldToScreenPoint(t->transform().position() + forward * 5.0f + right * side);
    return {s.x, s.y};
  }
  std::string energyShown() {
    auto* ui = UIController::Instance()->GetMenu<GameplayUI>(MenuName::Gameplay);
    Text* t = ui ? ui->energyText.get() : nullptr;
    return t ? t->text : std::string();
  }
};

// Level 0 won, the next level's enemies (many of them copies back from the pool) each come
// in with their kind's health times the level's power.
TEST_F(BattleLifeTest, EveryEnemyPlacedCarriesTheCurrentLevelsPower) {
  std::string error;
  ASSERT_TRUE(startGame(&error)) << error;
  ASSERT_TRUE(home());
  ASSERT_TRUE(playToWin());
  ASSERT_TRUE(spinAndClaim());
  ASSERT_TRUE(home());
  ASSERT_EQ(BattleData::currentProgress(), 1);
  const float power = BattleData::currentLevel()->power;
  ASSERT_GT(power, 1.0f);
  ASSERT_TRUE(tap("PlayButton"));
  std::set<const Unit*> checked;
  auto watch = [&] {
    for (const Ref<Unit>& ref : UnitManager::Instance()->enemies()) {
      Unit* e = ref.get();
      if (!e || !checked.insert(e).second) continue;
      const float authored = BattleData::enemyUnitConfig()->GetUnitDataDetail(e->id())->health;
      EXPECT_FLOAT_EQ(e->data->health, authored * power) << enumName(e->id());
      EXPECT_FLOAT_EQ(e->TakeDamageObject()->Health(), authored * power) << enumName(e->id());
    }
  };
  game->bot().beginBattle(world());
  until(60, [&] { return checked.size() >= 6; }, watch, true);
  EXPECT_GE(checked.size(), 6u);
}

// At progress 10 the turret's first life starts at its raised maximum with every shield up,
// and the first blow it takes drops one shield, not all of them.
TEST_F(BattleLifeTest, TheTurretStartsEachBattleAtItsRaisedMaximum) {
  boot(10);
  play();
  Turret* turret = level()->curTurret.get();
  ASSERT_NE(turret, nullptr);
  const float raised = 400 + Turret::kHealthPerProgress * 10;
  EXPECT_FLOAT_EQ(turret->data->health, raised);
  EXPECT_FLOAT_EQ(turret->TakeDamageObject()->Health(), raised);
  EXPECT_EQ(shieldsUp(*turret), static_cast<int>(turret->shields.size()));
  ASSERT_TRUE(until(120, [&] { return turret->TakeDamageObject()->Health() < raised; }, [] {}, false))
      << "no enemy reached the turret";
  EXPECT_GT(turret->TakeDamageObject()->Health(), raised * 0.9f);
  EXPECT_EQ(shieldsUp(*turret), static_cast<int>(turret->shields.size()) - 1) << "a first blow drops one shield only";
  // Home and back: the pooled turret's next life is full again, not raised twice.
  goHome();
  play();
  turret = level()->curTurret.get();
  ASSERT_NE(turret, nullptr);
  EXPECT_FLOAT_EQ(turret->data->health, raised);
  EXPECT_FLOAT_EQ(turret->TakeDamageObject()->Health(), raised);
}

// A press and release that the window delivers within one frame, and one spread over two
// frames, each place one unit where the finger came down.
TEST_F(BattleLifeTest, AQuickTapOnTheFieldPlacesAUnit) {
  boot();
  play();
  for (int framesHeld : {0, 1}) {
    SCOPED_TRACE(fmt::format("held for {} frames", framesHeld));
    const size_t before = placed().size();
    const int energy = EnergyManager::Instance()->CurrentEnergy();
    const glm::vec2 at = fieldSpot(framesHeld * 3.0f);
    ASSERT_GE(at.x, 0);
    Input& input = Input::of(world());
    input.beginFrame();
    input.pointerDown(at);
    if (framesHeld > 0) {
      world().frame(Autoplay::kFrameSeconds);
      input.beginFrame();
    }
    input.pointerUp(at);
    world().frame(Autoplay::kFrameSeconds);
    input.beginFrame();
    world().frame(Autoplay::kFrameSeconds);
    EXPECT_EQ(placed().size(), before + 1);
    EXPECT_LT(EnergyManager::Instance()->CurrentEnergy(), energy);
  }
}

// Through a won battle the energy count reads at most its maximum, on the battle screen and
// after the win.
TEST_F(BattleLifeTest, TheEnergyCountNeverReadsAboveItsMaximum) {
  std::string error;
  ASSERT_TRUE(startGame(&error)) << error;
  ASSERT_TRUE(home());
  ASSERT_TRUE(tap("PlayButton"));
  game->bot().beginBattle(world());
  int frames = 0;
  auto check = [&] {
    const std::string shown = energyShown();
    int amount = 0, max = 0;
    if (std::sscanf(shown.c_str(), "%d/%d", &amount, &max) != 2) return;
    ++frames;
    EXPECT_LE(amount, max) << shown;
  };
  ASSERT_TRUE(until(300, [&] { return top() == MenuName::Win; }, check, true));
  until(3, [] { return false; }, check, false);
  EXPECT_GT(frames, 0);
}

// Lost, the loss's coins claimed, home: the main menu shows the level as a fresh start shows
// it, with no turret standing.
TEST_F(BattleLifeTest, HomeAfterADefeatShowsNoTurretOfTheLostBattle) {
  boot();
  EXPECT_TRUE(turretsShown().empty()) << "a fresh main menu shows no turret";
  play();
  ASSERT_EQ(turretsShown().size(), 1u);
  ASSERT_TRUE(until(MenuName::Lose, 300)) << "the turret left alone never fell";
  world().stepSeconds(1);
  ASSERT_TRUE(until(MenuName::Rewards, 5));
  world().stepSeconds(1);
  ASSERT_TRUE(tap("ClaimButton"));
  ASSERT_TRUE(home());
  EXPECT_TRUE(turretsShown().empty()) << "the lost battle's turret still stands";
}

}  // namespace
}  // namespace lh::test
