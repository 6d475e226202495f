// Health shown in the game as shipped: every enemy the battle places wears a bar over it that
// starts full and, half a second after its last hit, shows its share of health left; the
// turret's bar follows the turret's health the same way; a hit shows its damage as a number
// floating over the unit hit.

#include "engine/core/World.h"
#include "engine/render/WorldBar.h"
#include "engine/render/WorldText.h"
#include "engine/storage/ResourceStore.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/UnitManager.h"
#include "game/startup/Autoplay.h"
#include "game/startup/GameTypes.h"
#include "game/units/EnemyHealthBar.h"
#include "game/units/HealthTextWhenHit.h"
#include "game/units/Turret.h"
#include "tests/game/startup/GameContentTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace lh::test {
namespace {

// A unit's health as its bar should come to show it, and since when it has not changed.
struct Watch {
  float share = 1;
  double since = 0;  // game seconds
};

class HealthBarTest : public GameContentTest {
 protected:
  static constexpr double kSettled = EnemyHealthBar::kGlideSeconds + 0.05;  // game seconds after a hit


  static std::unique_ptr<Autoplay> boot(bool placeUnits) {
    AutoplayOptions options;
    options.seed = 4;
    options.placeUnits = placeUnits;
    options.maxGameSeconds = 200;
    // Barriers and the turret's measured shots: hurt enemies live on between hits long enough
    // for their bars to settle (a squad of gunners keeps every bar moving).
    if (placeUnits) options.squad = {"P_Barrie", "P_PunchCombo"};
    auto play = std::make_unique<Autoplay>(options);
    std::string error;
    EXPECT_TRUE(play->boot(&error)) << error;
    return play;
  }
  static WorldBar* barOf(Unit& u) {
    EnemyHealthBar* bar = u.gameObject().getComponentInChildren<EnemyHealthBar>();
    return bar ? bar->healthImg.get() : nullptr;
  }
  static float shareOf(Unit& u) {
    BodyPart* part = u.TakeDamageObject();
    return u.data && u.data->health > 0 && part ? std::max(part->Health(), 0.0f) / u.data->health : 0;
  }
  // Compares a unit's drawn bar with its health once the bar has had time to glide there;
  // true when it was compared.
  static bool settledBarMatches(Unit& u, Watch& w, double now, float* drawn) {
    const float share = shareOf(u);
    if (std::abs(share - w.share) > 1e-6f) {
      w = {share, now};
      return false;
    }
    WorldBar* bar = barOf(u);
    *drawn = bar ? bar->value : -1;
    return now - w.since >= kSettled;
  }
};

TEST_F(HealthBarTest, EnemyBarsShowTheirHealthAndHitsShowNumbers) {
  auto play = boot(true);
  ASSERT_TRUE(play);
  World& world = play->world();
  std::map<const Unit*, Watch> watched;
  std::set<const Unit*> alive;
  int barsChecked = 0, hurtBarsChecked = 0, numbersShown = 0;
  play->afterFrame = [&](World&) {
    const double now = world.clock().time;
    std::set<const Unit*> aliveNow;
    for (const Ref<Unit>& ref : UnitManager::Instance()->enemies()) {
      Unit* e = ref.get();
      if (!e || !e->ready) continue;
      aliveNow.insert(e);
      if (!alive.count(e)) {
        // Just placed: a full, shown bar, even when the copy died before.
        WorldBar* bar = barOf(*e);
        ASSERT_TRUE(bar) << e->gameObject().name() << " has no health bar";
        EXPECT_TRUE(bar->isActiveAndEnabled());
        EXPECT_FLOAT_EQ(bar->value, 1.0f);
        watched[e] = {shareOf(*e), now};
        continue;
      }
      float drawn = 0;
      if (settledBarMatches(*e, watched[e], now, &drawn)) {
        ++barsChecked;
        if (watched[e].share < 1) ++hurtBarsChecked;
        EXPECT_NEAR(drawn, watched[e].share, 1e-3f) << e->gameObject().name();
      }
    }
    alive = aliveNow;
    // The numbers of this frame's hits: each shows a damage, over the field.
    for (HealthTextWhenHit* number : world.findObjectsOfType<HealthTextWhenHit>()) {
      WorldText* text = number->label.get();
      if (!text || !text->isActiveAndEnabled() || number->damageInfo.damage <= 0) continue;
      EXPECT_EQ(text->text, number->healthText);
      EXPECT_FALSE(text->text.empty());
      ++numbersShown;
    }
  };
  const AutoplayResult r = play->playLevel();
  EXPECT_GT(r.enemiesKilled, 0) << Autoplay::line(r);
  EXPECT_GT(barsChecked, 0);
  EXPECT_GT(hurtBarsChecked, 0) << "no hurt enemy lived half a second past a hit";
  EXPECT_GT(numbersShown, 0) << "no hit showed its damage";
}

TEST_F(HealthBarTest, TheTurretsBarFollowsItsHealth) {
  auto play = boot(false);  // the turret alone takes the enemies' blows
  ASSERT_TRUE(play);
  World& world = play->world();
  Watch watch;
  int checked = 0, hurtChecked = 0;
  bool started = false;
  play->afterFrame = [&](World&) {
    LevelManager* levels = LevelManager::Instance();
    Level* level = levels && levels->map() ? levels->map()->curLv.get() : nullptr;
    Turret* turret = level ? level->curTurret.get() : nullptr;
    if (!turret || !turret->ready) return;
    const double now = world.clock().time;
    if (!started) {
      started = true;
      ASSERT_TRUE(barOf(*turret)) << "the turret has no health bar";
      watch = {shareOf(*turret), now};
      return;
    }
    float drawn = 0;
    if (settledBarMatches(*turret, watch, now, &drawn)) {
      ++checked;
      if (watch.share < 1) ++hurtChecked;
      EXPECT_NEAR(drawn, watch.share, 1e-3f);
    }
    if (watch.share < 0.5f) play->stopRequested = true;
  };
  const AutoplayResult r = play->playLevel();
  EXPECT_GT(checked, 0);
  EXPECT_GT(hurtChecked, 0) << "the turret was never hurt and left alone for half a second: " << Autoplay::line(r);
}

}  // namespace
}  // namespace lh::test
