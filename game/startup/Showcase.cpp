#include "game/startup/Showcase.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/VideoRecorder.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiRenderer.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/BattleJournal.h"
#include "game/battle/GameController.h"
#include "game/battle/Level.h"
#include "game/battle/LevelManager.h"
#include "game/battle/Map.h"
#include "game/battle/Portal.h"
#include "game/battle/SpawnUnitController.h"
#include "game/data/PlayerProfile.h"
#include "game/economy/EconomyShowcase.h"
#include "game/interface/GameplayUI.h"
#include "game/interface/MenuServices.h"
#include "game/interface/PopUp.h"
#include "game/interface/PopUpRewards.h"
#include "game/interface/PopUpSetting.h"
#include "game/interface/UIController.h"
#include "game/interface/WinScene.h"
#include "game/startup/GameSession.h"
#include "game/startup/Loading.h"
#include "game/startup/KeyBindings.h"
#include "game/startup/ReplayPlayback.h"
#include "game/startup/ScreenshotKey.h"
#include "game/units/Turret.h"
#include "game/units/Unit.h"
#include "game/units/UnitRegistry.h"
#include "game/startup/WindowIcon.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <cmath>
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

constexpr int kMostFramesAtOnce = 4;  // frames one shown picture may catch up on

// The window's world steps in whole frames of kFrame, whatever the screen's rate, so that a
// battle plays the same in the window as in its replay: the real time owed is paid in frames
// (at least one when the pointer did something, so a click is never lost), each with its own
// start of input. `rate` scales the time owed (a replay watched faster); 0 holds the world.
void stepWholeFrames(World& world, double& owed, float realDt, float rate) {
  owed += static_cast<double>(std::min(realDt, 0.25f)) * rate;
  Input& input = Input::of(world);
  int frames = static_cast<int>(std::lround(owed / kFrame));
  if (frames == 0 && !input.events().empty() && rate > 0) frames = 1;
  frames = std::min(frames, kMostFramesAtOnce);
  owed = std::max(0.0, owed - frames * static_cast<double>(kFrame));
  for (int i = 0; i < frames; ++i) {
    if (i > 0) input.beginFrame();
    world.frame(kFrame);
  }
}

// A ring on the ground where a replayed unit was placed, shrinking away over a second.
void markTouch(World& world, const glm::vec3& at) {
  GameObject* ring = world.createObject("ReplayTouch");
  auto* r = ring->addComponent<MeshRenderer>();
  MeshDesc d;
  d.shape = "torus";
  d.size = {1.6f, 0.12f, 1.6f};
  d.radius = 0.08f;
  r->mesh = MeshLibrary::shared().get(d);
  r->material = MaterialLibrary::shared().colour(*Colour::fromHex("#ffdb33"));
  ring->transform().setPosition(at + glm::vec3(0, 0.08f, 0));
  Ref<GameObject> self(ring);
  tweens::scale(ring->transform(), 0.2f, 1.0f).realTime().onComplete([self, &world] {
    if (GameObject* g = self.get()) world.destroy(g);
  });
}

// What a replayed input other than a placement was, in a few words.
std::string describe(const BattleInput& in) {
  switch (in.kind) {
    case BattleInput::Kind::Speed: return fmt::format("Speed {}x", in.speed);
    case BattleInput::Kind::Pause: return "Paused";
    case BattleInput::Kind::Resume: return "Play";
    case BattleInput::Kind::Booster: return fmt::format("Booster: {}", enumName(in.booster));
    case BattleInput::Kind::Refill: return "Energy refilled";
    case BattleInput::Kind::Select: return fmt::format("{} chosen", enumName(in.unit));
    default: return "";
  }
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

// A crowded battle with one unit of every kind: the squad's kinds in rows before the turret,
// the enemies' kinds in a band marching on them, so a person can tell each kind on the field.
bool crowd(ShotContext& c) {
  c.startBattle();
  c.game.bot().enabled = false;
  LevelManager* levels = LevelManager::Instance();
  Level* level = levels && levels->map() ? levels->map()->curLv.get() : nullptr;
  SpawnUnitController* spawner = c.world().findObjectOfType<SpawnUnitController>();
  UnitRegistry* registry = UnitRegistry::Instance();
  if (!level || !level->curTurret.get() || level->portals.empty() || !spawner || !registry) return false;
  const glm::vec3 turret = level->curTurret->transform().position();
  glm::vec3 portals(0);
  for (const Ref<Portal>& p : level->portals) portals += p->transform().position();
  portals /= float(level->portals.size());
  const glm::vec3 ahead = glm::normalize(glm::vec3(portals.x - turret.x, 0, portals.z - turret.z));
  const glm::vec3 side = glm::cross(ahead, glm::vec3(0, 1, 0));
  const glm::quat squadFacing = glm::quatLookAt(-ahead, glm::vec3(0, 1, 0));
  const glm::quat enemyFacing = glm::quatLookAt(ahead, glm::vec3(0, 1, 0));
  auto place = [&](std::vector<UnitType> kinds, float from, int perRow, float spacing, bool enemy) {
    for (size_t i = 0; i < kinds.size(); ++i) {
      const float row = float(i / perRow), column = float(i % perRow) - float(perRow - 1) / 2;
      const glm::vec3 at = turret + ahead * (from + row * 2.6f) + side * (column * spacing);
      if (enemy) spawner->SpawnEnemyUnit(kinds[i], at, enemyFacing);
      else spawner->SpawnPlayerUnit(kinds[i], at, squadFacing);
    }
  };
  std::vector<UnitType> squad, enemies;
  for (const auto& [kind, unit] : registry->PlayerUnits)
    if (unit.get() && kind != UnitType::Turret) squad.push_back(kind);
  for (const auto& [kind, unit] : registry->EnemyUnits)
    if (unit.get()) enemies.push_back(kind);
  place(squad, 3.0f, 5, 2.0f, false);
  run(c.world(), 1.2f, nullptr);  // grown in, the placement sparks gone
  place(enemies, 13.0f, 5, 2.2f, true);
  run(c.world(), 0.1f, nullptr);  // the enemies posed, no smoke yet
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
    {"crowd", crowd},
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
    // The main menu once the online reward's countdown has run out: its button offers the claim.
    {"online",
     [](ShotContext& c) {
       run(c.world(), 0.5f, nullptr);
       Autoplay::closeGreetings(c.world());
       return run(c.world(), 62, nullptr), topMenu(c.world()) == MenuName::MainMenu;
     }},
    {"rate",
     [](ShotContext& c) {
       run(c.world(), 0.5f, nullptr);
       Autoplay::closeGreetings(c.world());
       run(c.world(), 1.0f, nullptr);
       if (UIController* ui = menus(c.world())) ui->ShowRateUs(false);
       run(c.world(), 2.8f, nullptr);
       return topMenu(c.world()) == MenuName::RateUs;
     }},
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
  session.replayDir = play.replayDir;
  session.developer = play.developer;
  session.settingsFile = play.settingsFile;
  session.gamepads = true;
  session.startedAt = play.startedAt;
  // "Watch again" closes this window for the replay's, then the game comes back.
  std::string watch;
  volatile std::sig_atomic_t leave = 0;
  int status = 0;
  {
  GameSession game(session);
  game.onWatchAgain = [&watch, &leave](const std::string& file) {
    watch = file;
    leave = 1;
  };
  std::string error;
  if (!game.start(&error)) {
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    return 2;
  }
  World& world = game.world();
  PreferenceStore& prefs = game.store();
  WindowOptions options;
  options.stop = &leave;
  options.maxFrames = maxFrames;
  // The size the settings remember; a size kept by an older version in the store otherwise.
  DesktopSettings& settings = game.settings();
  if (settings.windowWidth > 0) {
    options.width = settings.windowWidth;
    options.height = settings.windowHeight;
  } else {
    parseSize(prefs.getString(kWindowSizeKey), &options.width, &options.height);
  }
  double owed = 0;
  options.step = [&world, &owed, &leave, stop](float dt) {
    if (stop && *stop) leave = 1;
    stepWholeFrames(world, owed, dt, 1);
  };
  options.icon = WindowIcon::picture();
  Window* opened = nullptr;
  options.onOpen = [&opened, &game](Window& w, Renderer&) {
    opened = &w;
    w.setGamepads(&game.gamepads());
  };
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
  options.afterRender = [&world, &game, &opened, &lastW, &lastH](Renderer&, int width, int height) {
    if (UiRenderer* ui = UiRenderer::forCurrentContext()) ui->compositeLayer(world, width, height);
    game.noteFrame();
    if (KeyBindings::of(world).pressed(Input::of(world), DesktopAction::Screenshot))
      ScreenshotKey::takeAndTell(width, height);
    if (opened && !opened->fullscreen() && opened->windowWidth() > 0) {
      lastW = opened->windowWidth();
      lastH = opened->windowHeight();
    }
  };
  // A recording takes the window's picture after every frame, each one 1/60 s of game time.
  VideoRecorder video;
  std::string recordError;
  if (!play.recordFile.empty()) {
    options.fixedFrameSeconds = kFrame;
    auto draw = options.afterRender;
    options.afterRender = [draw, &video, &play, &recordError](Renderer& r, int width, int height) {
      draw(r, width, height);
      if (!video.isOpen() && recordError.empty() && !video.open(play.recordFile, width, height, 60, &recordError))
        std::printf("lanehold: not recording: %s\n", recordError.c_str());
      if (video.isOpen()) video.addFrame(readDrawnFrame(width, height));
    };
  }
  status = runWindowed(world, options);
  if (video.isOpen()) {
    const int frames = video.frames();
    if (video.close(&recordError))
      std::printf("lanehold: recorded %d frames (%.2f s) into %s\n", frames, frames / 60.0, play.recordFile.c_str());
    else
      std::fprintf(stderr, "lanehold: %s\n", recordError.c_str());
  }
  if (status != kNoWindow) {
    if (!prefs.setString(kWindowSizeKey, std::to_string(lastW) + "x" + std::to_string(lastH)))
      log::warn("The window's size is not remembered: {}", prefs.lastError());
    settings.windowWidth = lastW;
    settings.windowHeight = lastH;
    game.saveSettings();
  }
  }
  if (status != 0 || watch.empty() || (stop && *stop)) return status;
  const int watched = replayWindow(watch, stop, maxFrames);
  if (watched != 0 || (stop && *stop)) return watched;
  AutoplayOptions again = play;
  again.startedAt = {};  // the game comes back now, not at the process's start
  return window(again, stop, maxFrames);
}

int Showcase::replayWindow(const std::string& replayFile, const volatile std::sig_atomic_t* stop, int64_t maxFrames) {
  ReplayFile file;
  std::string error;
  if (!ReplayPlayback::load(replayFile, &file, &error)) {
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    return ReplayPlayback::kExitUnusable;
  }
  std::vector<ReplayFile> earlier;
  if (!ReplayPlayback::loadEarlier(replayFile, file, &earlier, &error))
    std::printf("lanehold: %s; it is replayed without the battles before it, so it may go otherwise\n", error.c_str());
  // The battles before it in its game are played first, unseen: the field remembers them.
  std::unique_ptr<Autoplay> game = ReplayPlayback::prepare(file, earlier, &error);
  if (!game) {
    std::fprintf(stderr, "lanehold: the replay cannot start: %s\n", error.c_str());
    return ReplayPlayback::kExitContent;
  }
  World& world = game->world();
  BattleJournal& journal = BattleJournal::of(world);
  journal.onReplayed = [&world, counts = journal.onReplayed](const BattleInput& in) {
    if (counts) counts(in);
    if (in.kind == BattleInput::Kind::Place) markTouch(world, in.at);
    else if (in.kind != BattleInput::Kind::Release) MenuServices::Notice(describe(in));
  };
  // PLAY is pressed as the player pressed it; the frames before it are the menu's.
  Autoplay::closeGreetings(world);
  GameController* controller = world.findObjectOfType<GameController>();
  for (float t = 0; t < 12 && controller && controller->GameState() != GameState::Playing; t += kFrame) {
    Autoplay::tap(world, "PlayButton");
    world.frame(kFrame);
  }
  std::printf("lanehold: replaying %s %s (%zu inputs); Space: watching speed, Escape or P: pause\n",
              file.header.map.c_str(), file.header.level.c_str(), file.inputs.size());

  constexpr float kRates[] = {1, 1.5f, 2, 4};
  size_t rate = 0;
  bool held = false, told = false;
  double owed = 0;
  WindowOptions options;
  options.stop = stop;
  options.maxFrames = maxFrames;
  options.title = "Lanehold - replay";
  // The watcher's keys steer the watching; the battle hears only the recording.
  options.beforeFrame = [&](Input& input, int, int) {
    if (input.keyPressed(Key::Space)) {
      rate = (rate + 1) % std::size(kRates);
      MenuServices::Notice(fmt::format("Watching at {}x", kRates[rate]));
    }
    if (input.keyPressed(Key::Escape) || input.keyPressed(Key::P)) {
      held = !held;
      MenuServices::Notice(held ? "Replay paused" : "Replay goes on");
    }
    input.releaseAll();
    input.beginFrame();
  };
  options.step = [&](float dt) {
    stepWholeFrames(world, owed, dt, held ? 0.0f : kRates[rate]);
    if (!told && journal.lastEnd()) {
      told = true;
      const std::string why = ReplayPlayback::verdict(file, journal);
      if (why.empty()) std::printf("lanehold: the battle ended as recorded (%s)\n", journal.lastEnd()->result.c_str());
      else std::printf("lanehold: the replay differs from the recording: %s\n", why.c_str());
      std::fflush(stdout);
    }
  };
  options.beforeRender = [&world](Renderer&, int width, int height) {
    if (UiRenderer* ui = UiRenderer::forCurrentContext()) ui->drawLayer(world, width, height);
  };
  options.afterRender = [&world](Renderer&, int width, int height) {
    if (UiRenderer* ui = UiRenderer::forCurrentContext()) ui->compositeLayer(world, width, height);
  };
  return runWindowed(world, options);
}

}  // namespace lh
