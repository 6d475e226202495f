#pragma once
// The game on the real content, driven as a player drives it: pointer taps on named interface
// objects and frames of play (the bot placing units when asked) until a menu comes on top.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/storage/ResourceStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "game/interface/UIController.h"
#include "game/startup/Autoplay.h"
#include "game/startup/GameTypes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace lh::test {

class FlowFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    registerGameTypes();
    ContentError error;
    ASSERT_TRUE(ResourceStore::shared().mount(std::string(LANEHOLD_SOURCE_DIR) + "/content", &error)) << error.text();
  }
  void TearDown() override {
    game.reset();
    ResourceStore::shared().unmount();
  }

  // The game booted on a scratch profile (seed 5) with its interface, as a window starts it.
  bool startGame(std::string* error) {
    AutoplayOptions options;
    options.seed = 5;
    game = std::make_unique<Autoplay>(options);
    return game->boot(error);
  }
  // Play from the main menu, the bot placing units, until the win screen; `eachFrame` (may be
  // empty) looks at the field after every frame.
  bool playToWin(const std::function<void()>& eachFrame = {}) {
    if (!tap("PlayButton") || !until(MenuName::Gameplay, 1)) return false;
    game->bot().beginBattle(game->world());
    return until(MenuName::Win, 300, true, eachFrame);
  }
  // On the win screen: spin the wheel and claim its prize.
  bool spinAndClaim() {
    game->world().stepSeconds(1);
    if (!tap("SpinButton") || !until(MenuName::Rewards, 10)) return false;
    game->world().stepSeconds(1);
    return tap("ClaimButton");
  }

  // The game booted on a scratch profile at `progress`, then `settle` game seconds for the
  // main menu to slide in.
  void bootAt(int progress, uint64_t seed = 5, float settle = 1.5f) {
    AutoplayOptions options;
    options.seed = seed;
    options.progress = progress;
    game = std::make_unique<Autoplay>(options);
    std::string error;
    ASSERT_TRUE(game->boot(&error)) << error;
    if (settle > 0) game->world().stepSeconds(settle);
  }

  // A tap on the object's middle, as the window passes a click on; false when it is not shown.
  bool tapAt(GameObject* o) { return o && Autoplay::tapObject(game->world(), *o); }
  bool tap(const std::string& name) { return Autoplay::tap(game->world(), name); }

  MenuName top() {
    UIController* ui = UIController::Instance();
    MenuBase* m = ui ? ui->TopMenu() : nullptr;
    return m ? m->id() : MenuName::None;
  }
  // Frames until `menu` is on top; false after `limit` game seconds.
  bool until(MenuName menu, float limit, bool withBot = false, const std::function<void()>& eachFrame = {}) {
    for (float t = 0; t < limit; t += Autoplay::kFrameSeconds) {
      if (top() == menu) return true;
      if (withBot) game->bot().beforeFrame(game->world());
      game->world().frame(Autoplay::kFrameSeconds);
      if (eachFrame) eachFrame();
    }
    return top() == menu;
  }
  // The main menu, past the daily reward's greeting when it comes (every start of the game
  // scene while the reward waits), once it has slid in.
  bool home() {
    if (until(MenuName::DailyReward, 3)) {
      game->world().stepSeconds(1);
      if (!tap("Close")) return false;
    }
    return until(MenuName::MainMenu, 3) && (game->world().stepSeconds(1.5f), true);
  }

  std::unique_ptr<Autoplay> game;
};

}  // namespace lh::test
