// The battle's boosters as a player uses them, on the real content: a tap on the gameplay
// screen's booster buttons spends one and sets its kit off (the nuke's bomb on the fight in the
// middle of the view, the free unit behind the turret), a forced stop takes every shot in
// flight off the field, and the bot reaches for a booster when its level goes badly.

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"
#include "engine/storage/ResourceStore.h"
#include "game/battle/BoosterManager.h"
#include "game/battle/EnergyManager.h"
#include "game/battle/GameController.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/Portal.h"
#include "game/battle/UnitManager.h"
#include "game/combat/Grenade.h"
#include "game/combat/Kit.h"
#include "game/combat/Nuke.h"
#include "game/combat/Projectile.h"
#include "game/combat/UnitBooster.h"
#include "game/data/PlayerProfile.h"
#include "game/foundation/Constant.h"
#include "game/interface/NoticeText.h"
#include "game/startup/Autoplay.h"
#include "game/startup/GameTypes.h"
#include "game/units/BattleData.h"
#include "game/units/Turret.h"
#include "game/units/Unit.h"

#include <fmt/format.h>
#include "tests/game/startup/FlowFixture.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <memory>
#include <string>

namespace lh::test {
namespace {

class BoosterTest : public FlowFixture {
 protected:
  void boot(int progress = 0, uint64_t seed = 5) { bootAt(progress, seed); }
  // Boosters of `kind` in the profile: `count` of them, through the profile's own gift.
  static void own(BoosterType kind, int count) {
    PlayerProfile* profile = PlayerProfile::Instance();
    profile->ObtainBooster(kind, count - stock(kind));
  }
  static int stock(BoosterType kind) {
    const auto& boosters = PlayerProfile::Instance()->UserData().obtainBoosters;
    auto it = boosters.find(kind);
    return it == boosters.end() ? 0 : it->second;
  }
  // PLAY tapped on the main menu: the battle runs.
  void play() {
    ASSERT_TRUE(Autoplay::tap(world(), "PlayButton"));
    ASSERT_EQ(GameController::Instance()->GameState(), GameState::Playing);
    world().stepSeconds(0.5f);  // the gameplay screen slides in
  }
  // Frames (the bot placing units when `withBot`) until `done` holds; false after `seconds`.
  template <class F>
  bool until(float seconds, F done, bool withBot = false) {
    for (float t = 0; t < seconds; t += Autoplay::kFrameSeconds) {
      if (done()) return true;
      if (withBot) game->bot().beforeFrame(world());
      world().frame(Autoplay::kFrameSeconds);
    }
    return done();
  }
  World& world() { return game->world(); }

  static Level* level() {
    LevelManager* levels = LevelManager::Instance();
    return levels && levels->map() ? levels->map()->curLv.get() : nullptr;
  }
  static std::vector<Unit*> enemies() {
    std::vector<Unit*> out;
    for (const Ref<Unit>& ref : UnitManager::Instance()->enemies())
      if (Unit* u = ref.get(); u && u->TakeDamageObject() && u->TakeDamageObject()->Health() > 0) out.push_back(u);
    return out;
  }
  static bool alive(Unit* u) {
    const auto& list = UnitManager::Instance()->enemies();
    const bool listed = std::any_of(list.begin(), list.end(), [u](const Ref<Unit>& r) { return r.get() == u; });
    return listed && u->TakeDamageObject()->Health() > 0;
  }
  static float flatDistance(glm::vec3 a, glm::vec3 b) {
    a.y = b.y = 0;
    return glm::length(a - b);
  }
  std::vector<std::string> notices() {
    std::vector<std::string> out;
    for (NoticeText* n : world().findObjectsOfType<NoticeText>())
      if (Text* t = n->text.get()) out.push_back(t->text);
    return out;
  }

};


// The middle of the battle camera's view, on the ground where the enemies walk: between the
// portals and the turret, near the lane's axis.
TEST_F(BoosterTest, TheMiddleOfTheBattleViewIsOnTheLaneWhereTheEnemiesWalk) {
  boot();
  play();
  Camera* camera = RenderScene::of(world()).mainCamera();
  ASSERT_NE(camera, nullptr);
  const Ray ray = camera->screenPointToRay({camera->pixelWidth() / 2.0f, camera->pixelHeight() / 2.0f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast(ray.origin, ray.direction, hit, Physics::kUnlimited, 1u << Constant::MAP_LAYER,
                               TriggerQuery::Ignore));
  Level* l = level();
  ASSERT_NE(l->curTurret.get(), nullptr);
  const glm::vec3 turret = l->curTurret->transform().position();
  glm::vec3 forward = l->lvDirection;
  forward.y = 0;
  forward = glm::normalize(forward);
  const float along = glm::dot(hit.point - turret, forward);
  float farthestPortal = 0;
  for (const Ref<Portal>& p : l->portals)
    if (Portal* portal = p.get()) farthestPortal = std::max(farthestPortal, glm::dot(portal->transform().position() - turret, forward));
  EXPECT_GT(along, 0) << "in front of the turret";
  EXPECT_LT(along, farthestPortal) << "short of the portals";
  const glm::vec3 side = hit.point - turret - along * forward;
  EXPECT_LT(glm::length(glm::vec3(side.x, 0, side.z)), 3.0f) << "on the lane";
}

// A tap on the nuke's button spends one booster; the bomb falls from high above the middle of
// the view onto the fight there, and every enemy under its blast dies while those far off live on.
TEST_F(BoosterTest, TheNukeButtonDropsABombThatKillsTheEnemiesUnderItAndNoOthers) {
  boot(10);
  own(BoosterType::Nuke, 2);
  play();
  Nuke* nuke = dynamic_cast<Nuke*>(Kit::Find(world(), "Nuke"));
  ASSERT_NE(nuke, nullptr);
  const float radius = nuke->BlastRadius();
  ASSERT_GT(radius, 0);
  Camera* camera = RenderScene::of(world()).mainCamera();
  const Ray ray = camera->screenPointToRay({camera->pixelWidth() / 2.0f, camera->pixelHeight() / 2.0f});
  RaycastHit ground;
  ASSERT_TRUE(Physics::raycast(ray.origin, ray.direction, ground, Physics::kUnlimited, 1u << Constant::MAP_LAYER,
                               TriggerQuery::Ignore));
  // Enemies walk in; the player waits until a few are about to pass under the middle of the view.
  auto near = [&](float r) {
    int n = 0;
    for (Unit* e : enemies()) n += flatDistance(e->transform().position(), ground.point) < r;
    return n;
  };
  auto farOffCount = [&] { return static_cast<int>(enemies().size()) - near(radius * 1.5f); };
  ASSERT_TRUE(until(90, [&] { return near(radius * 0.5f) >= 2 && farOffCount() >= 1; }))
      << "no enemy came near the middle of the view while others were still on their way";

  ASSERT_TRUE(Autoplay::tap(world(), "KitBooster"));
  EXPECT_EQ(stock(BoosterType::Nuke), 1);
  GameObject* bomb = nuke->dropped.get();
  ASSERT_NE(bomb, nullptr);
  EXPECT_NEAR(flatDistance(bomb->transform().position(), ground.point), 0, 0.5f) << "over the middle of the view";
  EXPECT_GT(bomb->transform().position().y, ground.point.y + 20) << "from high above";
  auto* grenade = bomb->getComponent<Grenade>();
  ASSERT_NE(grenade, nullptr);

  std::vector<Unit*> under, farOff;
  glm::vec3 blast{0};
  const int diedBefore = UnitManager::Instance()->totalEnemiesDied;
  for (float t = 0; t < 5 && !grenade->exploded(); t += Autoplay::kFrameSeconds) {
    // Who stands where on the last frame before the blast.
    under.clear();
    farOff.clear();
    for (Unit* e : enemies()) {
      const float d = flatDistance(e->transform().position(), bomb->transform().position());
      if (d < radius * 0.8f) under.push_back(e);
      if (d > radius * 1.5f) farOff.push_back(e);
    }
    blast = bomb->transform().position();
    world().frame(Autoplay::kFrameSeconds);
  }
  ASSERT_TRUE(grenade->exploded()) << "the bomb never went off";
  EXPECT_LT(blast.y, ground.point.y + 3) << "it went off on the ground";
  ASSERT_FALSE(under.empty()) << "nobody was under the bomb";
  ASSERT_FALSE(farOff.empty()) << "the whole field was under the bomb";
  world().stepSeconds(0.5f);
  for (Unit* e : under) EXPECT_FALSE(alive(e)) << "an enemy under the blast lived";
  for (Unit* e : farOff) EXPECT_TRUE(alive(e)) << "an enemy far from the blast died";
  EXPECT_GE(UnitManager::Instance()->totalEnemiesDied - diedBefore, static_cast<int>(under.size()));

  // The last one spent, then a tap with none left: nothing is spent, nothing falls, the notice says why.
  world().stepSeconds(1);
  ASSERT_TRUE(Autoplay::tap(world(), "KitBooster"));
  EXPECT_EQ(stock(BoosterType::Nuke), 0);
  world().stepSeconds(1);
  nuke->dropped.reset();
  ASSERT_TRUE(Autoplay::tap(world(), "KitBooster"));
  EXPECT_EQ(stock(BoosterType::Nuke), 0);
  EXPECT_EQ(nuke->dropped.get(), nullptr) << "a bomb fell with no booster spent";
  const std::vector<std::string> shown = notices();
  EXPECT_NE(std::find(shown.begin(), shown.end(), BoosterManager::kNoBoosterNotice), shown.end())
      << testing::PrintToString(shown);
}

// A tap on the unit booster's button puts one unit of the drawn kind behind the turret, facing
// up the lane, and costs no energy.
TEST_F(BoosterTest, TheUnitBoosterButtonPlacesAFreeUnitBehindTheTurret) {
  boot();
  own(BoosterType::Unit, 1);
  play();
  auto* booster = dynamic_cast<UnitBooster*>(Kit::Find(world(), "UnitBooster"));
  ASSERT_NE(booster, nullptr);
  const std::vector<UnitType>& kinds = BattleData::boosterConfig()->units->unitIds;
  ASSERT_NE(std::find(kinds.begin(), kinds.end(), booster->curUnit), kinds.end()) << "one of the configured kinds";
  EnergyManager* energy = EnergyManager::Instance();
  const int energyBefore = energy->CurrentEnergy();
  const size_t playersBefore = UnitManager::Instance()->players().size();

  ASSERT_TRUE(Autoplay::tap(world(), "UnitBooster"));
  EXPECT_EQ(stock(BoosterType::Unit), 0);
  EXPECT_EQ(energy->CurrentEnergy(), energyBefore) << "the unit is free";
  const auto& players = UnitManager::Instance()->players();
  ASSERT_EQ(players.size(), playersBefore + 1);
  Unit* unit = players.back().get();
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->id(), booster->curUnit);
  Level* l = level();
  glm::vec3 forward = l->lvDirection;
  forward.y = 0;
  forward = glm::normalize(forward);
  const glm::vec3 turret = l->curTurret->transform().position();
  const glm::vec3 offset = unit->transform().position() - turret;
  EXPECT_NEAR(glm::dot(offset, forward), -UnitBooster::kBehindTurret, 0.1f) << "behind the turret";
  EXPECT_NEAR(glm::length(offset - glm::dot(offset, forward) * forward - glm::vec3(0, offset.y, 0)), 0, 0.1f);
  world().stepSeconds(1);
  EXPECT_TRUE(unit->gameObject().activeInHierarchy());
  EXPECT_GT(unit->TakeDamageObject()->Health(), 0);
}

// The settings popup's home button in the middle of a fight: no shot stays in flight.
TEST_F(BoosterTest, GoingHomeFromTheSettingsInTheMiddleOfAFightLeavesNoShotInFlight) {
  boot();
  play();
  game->bot().beginBattle(world());
  ASSERT_TRUE(until(60, [&] { return world().findObjectsOfType<Projectile>().size() >= 2; }, true))
      << "no shot was ever fired";
  ASSERT_TRUE(Autoplay::tap(world(), "PauseButton"));
  world().stepSeconds(0.5f);  // the popup slides in
  ASSERT_TRUE(Autoplay::tap(world(), "Home"));
  EXPECT_NE(GameController::Instance()->GameState(), GameState::Playing);
  EXPECT_EQ(world().findObjectsOfType<Projectile>().size(), 0u) << "shots still in flight";
  world().stepSeconds(1);
  EXPECT_EQ(world().findObjectsOfType<Projectile>().size(), 0u);
  EXPECT_EQ(Autoplay::topMenu(world()), MenuName::MainMenu);
}

// The bot reaches for a booster only when its level goes badly, taps its button as a player
// does, and the report counts what it spent and what its nuke killed. A squad of barriers
// holds nobody back: the enemies crowd the turret.
TEST_F(BoosterTest, TheBotSpendsItsBoostersWhenTheLevelGoesBadlyAndTheReportCountsThem) {
  struct Case {
    const char* name;
    std::vector<std::string> squad;
    int nukes, units;
  };
  for (const Case& c : {Case{"a squad that holds", {}, 1, 1}, Case{"barriers only", {"P_Barrie"}, 1, 1},
                        Case{"barriers, no booster held", {"P_Barrie"}, 0, 0}}) {
    SCOPED_TRACE(c.name);
    AutoplayOptions options;
    options.seed = 5;
    options.progress = 10;
    options.squad = c.squad;
    options.maxGameSeconds = 120;
    game = std::make_unique<Autoplay>(options);
    std::string error;
    ASSERT_TRUE(game->boot(&error)) << error;
    own(BoosterType::Nuke, c.nukes);
    own(BoosterType::Unit, c.units);
    // Whenever a booster goes, the level was going badly on the frame before.
    int spent = 0, spentWell = 0;
    bool badly = false;
    int held = stock(BoosterType::Nuke) + stock(BoosterType::Unit);
    game->afterFrame = [&](World&) {
      const int now = stock(BoosterType::Nuke) + stock(BoosterType::Unit);
      spent += held - now;
      if (held > now && badly) spentWell += held - now;
      held = now;
      Turret* t = level() ? level()->curTurret.get() : nullptr;
      if (!t || !t->data) return;
      int crowd = 0;
      for (Unit* e : enemies())
        crowd += flatDistance(e->transform().position(), t->transform().position()) <= AutoplayBot::kCrowdRadius;
      badly = t->TakeDamageObject()->Health() < AutoplayBot::kTroubleHealth * t->data->health ||
              crowd >= AutoplayBot::kTroubleCrowd;
    };
    const AutoplayResult r = game->playLevel();
    EXPECT_EQ(r.boostersUsed, spent);
    EXPECT_EQ(spentWell, spent) << "a booster spent while the level went well";
    if (c.nukes == 0) EXPECT_EQ(r.boostersUsed, 0);
    if (!c.squad.empty() && c.nukes > 0) {
      EXPECT_FALSE(r.won);
      EXPECT_EQ(r.boostersUsed, 2) << "both boosters, as the turret fell";
      EXPECT_GT(r.boosterKills, 0) << "the nuke fell on a crowd";
      EXPECT_LE(r.boosterKills, r.enemiesKilled);
    }
    const std::string report = Autoplay::reportJson(5, {r});
    EXPECT_NE(report.find(fmt::format("\"boosters_used\": {}", r.boostersUsed)), std::string::npos) << report;
    EXPECT_NE(report.find(fmt::format("\"booster_kills\": {}", r.boosterKills)), std::string::npos) << report;
    game.reset();
  }
}

}  // namespace
}  // namespace lh::test
