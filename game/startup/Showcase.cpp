#include "game/startup/Showcase.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiRenderer.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/GameController.h"
#include "game/data/PlayerProfile.h"
#include "game/economy/EconomyShowcase.h"
#include "game/interface/GameplayUI.h"
#include "game/interface/PopUp.h"
#include "game/interface/PopUpRewards.h"
#include "game/interface/PopUpSetting.h"
#include "game/interface/UIController.h"
#include "game/interface/WinScene.h"
#include "game/startup/GameSession.h"
#include "game/startup/Loading.h"

#include <charconv>
#include <cstdio>
#include <functional>

namespace lh {
namespace {

constexpr const char* kWindowSizeKey = "window_size";  // preference: "WxH" in window units
constexpr float kFrame = Autoplay::kFrameSeconds;

UIController* menus(World& world) { return world.findObjectOfType<UIController>(); }

MenuName topMenu(World& world) {
  UIController* ui = menus(world);
  MenuBase* top = ui ? ui->TopMenu() : nullptr;
  return top ? top->id() : MenuName::None;
}

// Runs frames; the bot plays along when `bot` is given.
void run(World& world, float seconds, AutoplayBot* bot) {
  const int frames = static_cast<int>(seconds / kFrame + 0.5f);
  for (int i = 0; i < frames; ++i) {
    if (bot) bot->beforeFrame(world);
    world.frame(kFrame);
  }
}

// Frames until `done` holds (at most `limit` seconds); false when it never did.
bool runUntil(World& world, float limit, AutoplayBot* bot, const std::function<bool()>& done) {
  for (float t = 0; t < limit; t += kFrame) {
    if (done()) return true;
    if (bot) bot->beforeFrame(world);
    world.frame(kFrame);
  }
  return done();
}

struct ShotContext {
  Autoplay& game;
  const Showcase::ShotOptions& options;
  World& world() { return game.world(); }
  void startBattle() {
    Autoplay::closeGreetings(world());
    if (GameController* g = GameController::Instance()) g->StartGame();
    game.bot().beginBattle(world());
  }
  // A battle ended by the controller's own routines after `seconds` of play.
  bool endBattle(float seconds, bool win, MenuName screen) {
    startBattle();
    run(world(), seconds, &game.bot());
    if (GameController* g = GameController::Instance()) win ? g->Win() : g->Lose();
    return runUntil(world(), 6, nullptr, [&] { return topMenu(world()) == screen || topMenu(world()) == MenuName::Rewards; });
  }
};

// A screen of the shop family opened over the main menu. The shop's model picture is drawn by
// its own camera: one picture first, so the texture the screen shows holds the model.
bool openEconomy(ShotContext& c, const char* what) {
  run(c.world(), 1.0f, nullptr);
  if (!EconomyShowcase::open(c.world(), what)) return false;
  renderToImageWithUi(c.world(), nullptr, c.options.width, c.options.height, 1);
  c.world().frame(kFrame);
  return true;
}

struct Shot {
  const char* name;
  // Plays up to the moment to draw; false when it could not be reached.
  bool (*play)(ShotContext&);
};

constexpr float kClashSeconds = 30;  // game seconds of battle before a "clash" shot

const Shot kShots[] = {
    {"main",
     [](ShotContext& c) {
       run(c.world(), 0.5f, nullptr);
       Autoplay::closeGreetings(c.world());
       return run(c.world(), 1.0f, nullptr), topMenu(c.world()) != MenuName::None;
     }},
    {"battle", [](ShotContext& c) { return c.startBattle(), run(c.world(), c.options.settleSeconds, &c.game.bot()), true; }},
    // Later in the battle, when the waves have met the squad.
    {"clash", [](ShotContext& c) { return c.startBattle(), run(c.world(), kClashSeconds, &c.game.bot()), true; }},
    {"field", [](ShotContext& c) { return c.startBattle(), run(c.world(), 0.25f, &c.game.bot()), true; }},
    {"settings",
     [](ShotContext& c) {
       c.startBattle();
       run(c.world(), 5, &c.game.bot());
       if (UIController* ui = menus(c.world())) ui->ShowPopupSetting(false);
       run(c.world(), 1.2f, nullptr);
       return topMenu(c.world()) == MenuName::Setting;
     }},
    {"win", [](ShotContext& c) { return c.endBattle(6, true, MenuName::Win) && (run(c.world(), 1.2f, nullptr), true); }},
    {"wheel",
     [](ShotContext& c) {
       if (!c.endBattle(6, true, MenuName::Win)) return false;
       run(c.world(), 1.2f, nullptr);
       UIController* ui = menus(c.world());
       auto* win = ui ? ui->GetMenu<WinScene>(MenuName::Win) : nullptr;
       if (!win) return false;
       win->OnClickSpin();
       run(c.world(), 1.6f, nullptr);
       return true;
     }},
    {"reward",
     [](ShotContext& c) {
       if (!c.endBattle(6, true, MenuName::Win)) return false;
       run(c.world(), 1.2f, nullptr);
       UIController* ui = menus(c.world());
       auto* win = ui ? ui->GetMenu<WinScene>(MenuName::Win) : nullptr;
       if (!win) return false;
       win->OnClickSpin();
       return runUntil(c.world(), 12, nullptr, [&] { return topMenu(c.world()) == MenuName::Rewards; }) &&
              (run(c.world(), 1, nullptr), true);
     }},
    {"lose", [](ShotContext& c) { return c.endBattle(8, false, MenuName::Lose) && (run(c.world(), 1.5f, nullptr), true); }},
    {"shop", [](ShotContext& c) { return openEconomy(c, "shop"); }},
    {"shop-booster", [](ShotContext& c) { return openEconomy(c, "shop-booster"); }},
    {"shop-coin", [](ShotContext& c) { return openEconomy(c, "shop-coin"); }},
    {"info", [](ShotContext& c) { return openEconomy(c, "info"); }},
    {"daily", [](ShotContext& c) { return openEconomy(c, "daily"); }},
};

const Shot* findShot(const std::string& name) {
  for (const Shot& s : kShots)
    if (name == s.name) return &s;
  return nullptr;
}

// The start-up scene alone, a moment in: the loading screen with its bar on the way.
int loadingShot(const AutoplayOptions& play, const Showcase::ShotOptions& shot) {
  SessionOptions options;
  options.seed = play.seed;
  options.startupScene = play.startupScene;
  GameSession session(options);
  std::string error;
  if (!session.start(&error)) {
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    return 2;
  }
  World& world = session.world();
  world.system<UiSystem>().setScreenSize({float(shot.width), float(shot.height)});
  run(world, 0.45f, nullptr);
  return renderScreenshotWithUi(world, nullptr, shot.width, shot.height, shot.file) ? 0 : 1;
}

}  // namespace

std::vector<std::string> Showcase::shotNames() {
  std::vector<std::string> names;
  for (const Shot& s : kShots) names.emplace_back(s.name);
  names.emplace_back("loading");
  return names;
}

bool Showcase::parseSize(const std::string& text, int* width, int* height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  auto [pw, ew] = std::from_chars(text.data(), text.data() + x, w);
  auto [ph, eh] = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
  if (ew != std::errc() || eh != std::errc() || pw != text.data() + x || ph != text.data() + text.size()) return false;
  if (w < 64 || h < 64 || w > 8192 || h > 8192) return false;
  *width = w;
  *height = h;
  return true;
}

int Showcase::screenshot(const AutoplayOptions& play, const ShotOptions& shot) {
  int status = 0;
  if (shot.shot == "loading") {
    status = loadingShot(play, shot);
  } else {
    const Shot* chosen = findShot(shot.shot);
    if (!chosen) {
      std::string names;
      for (const std::string& n : shotNames()) names += (names.empty() ? "" : ", ") + n;
      std::fprintf(stderr, "lanehold: there is no shot \"%s\"; the shots are %s\n", shot.shot.c_str(), names.c_str());
      return 1;
    }
    AutoplayOptions options = play;
    options.levels = 1;
    Autoplay game(options);
    std::string error;
    if (!game.boot(&error)) {
      std::fprintf(stderr, "lanehold: %s\n", error.c_str());
      return 2;
    }
    // The interface lays itself out for the picture's shape while the moment plays.
    game.world().system<UiSystem>().setScreenSize({float(shot.width), float(shot.height)});
    ShotContext context{game, shot};
    if (!chosen->play(context)) log::warn("The {} shot did not reach its moment; drawn as it is", shot.shot);
    status = renderScreenshotWithUi(game.world(), nullptr, shot.width, shot.height, shot.file) ? 0 : 1;
  }
  if (status == 1) {
    std::fprintf(stderr, "lanehold: the picture could not be drawn to %s (see the log)\n", shot.file.c_str());
    return 1;
  }
  if (status != 0) return status;
  std::printf("lanehold: wrote %s (%dx%d, %s)\n", shot.file.c_str(), shot.width, shot.height, shot.shot.c_str());
  return 0;
}

int Showcase::window(const AutoplayOptions& play, const volatile std::sig_atomic_t* stop, int64_t maxFrames) {
  SessionOptions session;
  session.savePath = play.savePath;
  session.dataDir = play.dataDir;
  session.seed = play.seed;
  session.startupScene = play.startupScene;
  session.openAudioDevice = true;  // with no device the game runs silent (one line in the log)
  GameSession game(session);
  std::string error;
  if (!game.start(&error)) {
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    return 2;
  }
  World& world = game.world();
  PreferenceStore& prefs = game.store();
  WindowOptions options;
  options.stop = stop;
  options.maxFrames = maxFrames;
  parseSize(prefs.getString(kWindowSizeKey), &options.width, &options.height);
  Window* opened = nullptr;
  options.onOpen = [&opened](Window& w, Renderer&) { opened = &w; };
  int lastW = options.width, lastH = options.height;
  // The interface hears the pointer first (top-left origin there, bottom-left in the window).
  options.beforeFrame = [&world](Input& input, int, int height) {
    UiInput& ui = world.system<UiInput>();
    for (const PointerInput& e : input.events()) {
      const glm::vec2 at(e.position.x, float(height) - e.position.y);
      switch (e.kind) {
        case PointerInput::Kind::Down: ui.pointerDown(world, at); break;
        case PointerInput::Kind::Move: ui.pointerMove(world, at); break;
        case PointerInput::Kind::Up: ui.pointerUp(world, at); break;
      }
    }
  };
  // The interface is drawn ahead of the world as a layer and laid over it once the world is
  // drawn (straight over it, where the layer cannot be made).
  options.beforeRender = [&world](Renderer&, int width, int height) {
    if (UiRenderer* ui = UiRenderer::forCurrentContext()) ui->drawLayer(world, width, height);
  };
  options.afterRender = [&world, &opened, &lastW, &lastH](Renderer&, int width, int height) {
    if (UiRenderer* ui = UiRenderer::forCurrentContext()) ui->compositeLayer(world, width, height);
    if (opened && !opened->fullscreen() && opened->windowWidth() > 0) {
      lastW = opened->windowWidth();
      lastH = opened->windowHeight();
    }
  };
  const int status = runWindowed(world, options);
  if (status != kNoWindow && !prefs.setString(kWindowSizeKey, std::to_string(lastW) + "x" + std::to_string(lastH)))
    log::warn("The window's size is not remembered: {}", prefs.lastError());
  return status;
}

}  // namespace lh
