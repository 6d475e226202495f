#include "game/startup/Showcase.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/WindowLoop.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/UiInput.h"
#include "engine/core/ContentLoader.h"
#include "game/interface/InterfaceTypes.h"
#include "game/interface/InterfaceWiring.h"
#include "game/battle/GameController.h"
#include "game/battle/SpawnUnitController.h"
#include "game/battle/TimeManager.h"
#include "game/data/PlayerProfile.h"

#include <cstdio>

namespace lh {
namespace {

// The desktop's keys on top of the pointer: 1-5 pick a kind of the squad, Space cycles the
// battle speed, Escape pauses and resumes.
class DesktopControls : public Component {
 public:
  void update() override {
    Input& input = Input::of(world());
    static constexpr Key kDigits[] = {Key::Num1, Key::Num2, Key::Num3, Key::Num4, Key::Num5};
    PlayerProfile* profile = PlayerProfile::Instance();
    SpawnUnitController* spawner = SpawnUnitController::Instance();
    if (profile && spawner) {
      const auto& squad = profile->UserData().equippedUnits;
      for (size_t i = 0; i < 5; ++i)
        if (input.keyPressed(kDigits[i]) && i < squad.size()) spawner->unitSpawn = squad[i];
      if (spawner->unitSpawn == UnitType::Count && !squad.empty()) spawner->unitSpawn = squad.front();
    }
    if (input.keyPressed(Key::Space))
      if (TimeManager* time = TimeManager::Instance()) time->UseSpeedUp();
    if (input.keyPressed(Key::Escape))
      if (GameController* game = GameController::Instance()) {
        if (game->GameState() == GameState::Playing)
          game->PauseGame();
        else if (game->GameState() == GameState::Pause)
          game->BackToGame();
      }
  }
};

// The battle screen over the field: the interface's canvas joins the game scene, the battle's
// screen hooks reach its menus, and one frame lets the menus start (hidden) before play.
void addInterface(World& world) {
  registerInterfaceTypes();
  ContentError error;
  GameObject* canvas = world.system<ContentLoader>().getTemplate(world, "UI_Canvas", &error);
  if (!canvas) {
    log::error("The interface cannot be shown: {}", error.text());
    return;
  }
  world.instantiate(*canvas);
  InterfaceWiring::wire();
  world.frame(Autoplay::kFrameSeconds);
}

}  // namespace

int Showcase::screenshot(const AutoplayOptions& play, const ShotOptions& shot) {
  AutoplayOptions options = play;
  options.levels = 1;
  const bool field = shot.shot == "field";
  options.maxGameSeconds = field ? 0.5 : shot.settleSeconds + 0.5;
  Autoplay game(options);
  std::string error;
  if (!game.boot(&error)) {
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    return 2;
  }
  addInterface(game.world());
  bool taken = false;
  bool written = false;
  const double start = game.world().clock().time;
  const double at = field ? 0.25 : shot.settleSeconds;
  game.afterFrame = [&](World& world) {
    if (taken || world.clock().time - start < at) return;
    taken = true;
    written = renderScreenshotWithUi(world, nullptr, shot.width, shot.height, shot.file);
  };
  game.playLevel();
  if (!taken) written = renderScreenshotWithUi(game.world(), nullptr, shot.width, shot.height, shot.file);
  if (!written) {
    std::fprintf(stderr, "lanehold: the picture could not be drawn to %s (see the log)\n", shot.file.c_str());
    return 1;
  }
  std::printf("lanehold: wrote %s (%dx%d, %s)\n", shot.file.c_str(), shot.width, shot.height, shot.shot.c_str());
  return 0;
}

int Showcase::window(const AutoplayOptions& play, const volatile std::sig_atomic_t* stop) {
  Autoplay game(play);
  std::string error;
  if (!game.boot(&error)) {
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    return 2;
  }
  World& world = game.world();
  addInterface(world);
  world.createObject("DesktopControls")->addComponent<DesktopControls>();
  if (GameController* controller = GameController::Instance()) controller->StartGame();
  WindowOptions options;
  options.stop = stop;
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
  options.afterRender = [&world](Renderer&, int width, int height) {
    if (UiRenderer* ui = UiRenderer::forCurrentContext()) ui->drawWorld(world, width, height);
  };
  return runWindowed(world, options);
}

}  // namespace lh
