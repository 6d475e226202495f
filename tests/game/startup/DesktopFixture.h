#pragma once
// The game on the real content as a desktop player (or a developer) drives it: keys pressed
// for a frame as the window passes them on, taps, and battles the bot plays along in.

#include "tests/game/startup/FlowFixture.h"

#include "engine/platform/Input.h"
#include "game/data/PlayerProfile.h"

#include <nlohmann/json.hpp>

namespace lh::test {

class DesktopFixture : public FlowFixture {
 protected:
  // Booted as `lanehold --dev` (or a normal start) would boot, on a scratch profile.
  void boot(bool developer, int progress = 0) {
    AutoplayOptions options;
    options.seed = 5;
    options.progress = progress;
    options.developer = developer;
    game = std::make_unique<Autoplay>(options);
    std::string error;
    ASSERT_TRUE(game->boot(&error)) << error;
    game->world().stepSeconds(1.5f);
  }
  // A key pressed for one frame and let go, as the window passes it on.
  void press(Key key, float frameSeconds = Autoplay::kFrameSeconds) {
    Input& input = Input::of(game->world());
    input.beginFrame();
    input.keyDown(key);
    game->world().frame(frameSeconds);
    input.beginFrame();
    input.keyUp(key);
    game->world().frame(frameSeconds);
  }
  PlayerProfile& profile() { return *PlayerProfile::Instance(); }
  // What the store holds: the save a restart would read.
  nlohmann::json stored() {
    return nlohmann::json::parse(game->store().getString(PlayerProfile::saveKey), nullptr, false);
  }
  bool startBattle() {
    if (!tap("PlayButton") || !until(MenuName::Gameplay, 2)) return false;
    game->bot().beginBattle(game->world());
    return true;
  }
  void playWithBot(float seconds) {
    for (float t = 0; t < seconds; t += Autoplay::kFrameSeconds) {
      game->bot().beforeFrame(game->world());
      game->world().frame(Autoplay::kFrameSeconds);
    }
  }
};

}  // namespace lh::test
