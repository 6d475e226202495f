// lanehold: the game's entry point. Reads the command line, finds the data and content
// folders, opens the player's store and runs the frame loop.
#include "app/support/CommandLine.h"
#include "app/support/ContentDirectory.h"
#include "app/support/DataDirectory.h"
#include "engine/storage/ContentLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "engine/storage/ResourceStore.h"
#include "engine/core/TypeInfo.h"
#include "game/data/GameDataManager.h"
#include "game/data/PlayerProfile.h"
#include "game/data/SaveCommands.h"
#include "game/foundation/Constant.h"
#include "game/startup/AutoplaySession.h"
#include "game/startup/GameTypes.h"
#include "game/startup/IconShot.h"
#include "game/startup/RenderBench.h"
#include "game/startup/Showcase.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }

// Exit statuses: 0 fine, 1 the command line or the machine is wrong, 2 the content is broken.
constexpr int kExitUsage = 1;
constexpr int kExitContent = 2;

int runHeadless(lh::World& world, int64_t frames) {
  using Clock = std::chrono::steady_clock;
  const float dt = 1.0f / 60.0f;
  if (frames >= 0) {
    for (int64_t i = 0; i < frames && !stopRequested; ++i) world.frame(dt);
    std::printf("lanehold: ran %lld frames headless (%.1f game seconds)\n", static_cast<long long>(frames),
                world.clock().time);
    return 0;
  }
  std::printf("lanehold: running headless at 60 frames per second; press Ctrl-C to stop\n");
  auto next = Clock::now();
  while (!stopRequested) {
    world.frame(dt);
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
  }
  std::printf("lanehold: stopped after %lld frames\n", static_cast<long long>(world.clock().frameCount));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "C");  // numbers are written with '.' whatever the desktop's locale
  lh::CommandLine options;
  std::string error;
  if (!options.parse(argc, argv, &error)) {
    std::fprintf(stderr, "lanehold: %s\n%s", error.c_str(), lh::CommandLine::usage().c_str());
    return kExitUsage;
  }
  if (options.help) {
    std::fputs(lh::CommandLine::usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("lanehold %s\n", LANEHOLD_VERSION);
    return 0;
  }

  auto dataDir = lh::DataDirectory::resolve(options.dataDir, &error);
  if (!dataDir) {
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    return kExitUsage;
  }
  auto contentDir = lh::ContentDirectory::resolve(options.contentDir, &error);
  if (!contentDir) {
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    return kExitContent;
  }
  lh::ContentError contentError;
  if (!lh::ResourceStore::shared().mount(*contentDir, &contentError) ||
      !lh::ResourceStore::shared().verifyAll(&contentError)) {
    std::fprintf(stderr, "lanehold: %s\n", contentError.text().c_str());
    return kExitContent;
  }
  lh::logToFile((std::filesystem::path(*dataDir) / "lanehold.log").string());
  auto& store = lh::PreferenceStore::shared();
  if (!store.open((std::filesystem::path(*dataDir) / "preferences.sqlite3").string())) {
    std::fprintf(stderr, "lanehold: %s\n", store.lastError().c_str());
    return kExitUsage;
  }
  if (options.printSave) {
    std::string text, problem;
    if (!lh::printableSaveDocument(store, text, problem)) {
      std::fprintf(stderr, "lanehold: %s\n", problem.c_str());
      if (!text.empty()) std::printf("%s\n", text.c_str());
      return kExitUsage;
    }
    std::printf("%s\n", text.c_str());
    return 0;
  }
  if (options.resetSave) {
    std::string problem;
    if (!lh::resetSavedProfile(store, problem)) {
      std::fprintf(stderr, "lanehold: %s\n", problem.c_str());
      return kExitUsage;
    }
    std::printf("lanehold: the save is reset; the next start begins a new profile\n");
    return 0;
  }
  lh::Random::seed(options.seed.value_or(
      static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count())));

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  lh::Constant::registerLayerNames();
  lh::TypeInfo::registerType<lh::PlayerProfile>();
  lh::TypeInfo::registerType<lh::GameDataManager>();

  lh::World world;
  world.system<lh::ContentLoader>().install(world);

  // The persistent services, in the order the game relies on: the profile, then the data.
  lh::GameObject* services = world.createObject("Services");
  auto* profile = services->addComponent<lh::PlayerProfile>();
  auto* data = services->addComponent<lh::GameDataManager>();
  profile->Initialize();
  // Faults in the content are told once, below, rather than line by line as they are found.
  lh::setConsoleLevel(lh::LogLevel::Off);
  const bool loaded = data->LoadData();
  lh::setConsoleLevel(lh::LogLevel::Warning);
  if (!loaded) {
    const auto& faults = data->loadErrors();
    std::string first = faults.empty() ? "the game's configuration could not be read" : faults.front().text();
    std::fprintf(stderr, "lanehold: %s\n", first.c_str());
    if (faults.size() > 1)
      std::fprintf(stderr, "lanehold: (and %zu more faults in the content; all are listed in lanehold.log)\n",
                   faults.size() - 1);
    return kExitContent;
  }
  if (options.autoplay) {
    // The bot plays in a world of its own, started the way the game starts; the services
    // above only vouched for the content.
    world.destroyImmediate(services);
    lh::registerGameTypes();
    lh::AutoplayOptions play;
    play.progress = options.playSave ? options.progress : std::max(options.progress, 0);
    if (options.playSave) {
      play.savePath = store.path();
      store.close();  // the session opens the save itself
    }
    play.levels = options.levels;
    play.seed = options.seed.value_or(0);
    play.squad = options.squad;
    play.unitLevel = options.unitLevel;
    lh::setConsoleLevel(lh::LogLevel::Error);
    return lh::AutoplaySession::run(play, options.reportFile, stdout);
  }
  if (!options.iconFile.empty()) {
    lh::setConsoleLevel(lh::LogLevel::Error);
    if (!lh::IconShot::write(options.iconFile, 256)) return 1;
    std::printf("lanehold: wrote %s\n", options.iconFile.c_str());
    return 0;
  }
  if (options.benchRender) {
    world.destroyImmediate(services);
    lh::registerGameTypes();
    lh::AutoplayOptions play;
    play.progress = options.progress >= 0 ? options.progress : lh::RenderBench::kHeavyProgress;
    play.seed = options.seed.value_or(1);
    lh::setConsoleLevel(lh::LogLevel::Error);
    lh::RenderBench::Options bench;
    bench.picture = options.screenshot;  // --screenshot FILE keeps one of the timed frames
    bench.width = options.shotWidth;      // --size WxH times another screen
    bench.height = options.shotHeight;
    return lh::RenderBench::run(play, bench, stdout);
  }
  if (!options.screenshot.empty() || !options.headless) {
    // The game as far as it is drawn today: the current level, in a window or in a picture.
    lh::AutoplayOptions play;
    play.progress = options.progress >= 0 ? options.progress : profile->UserData().currentProgress;
    play.seed = options.seed.value_or(0);
    play.levels = 1;
    play.dataDir = *dataDir;
    play.squad = options.squad;  // a screenshot may show another squad than the save's
    play.unitLevel = options.unitLevel;
    world.destroyImmediate(services);
    lh::registerGameTypes();
    if (!options.screenshot.empty()) {
      lh::Showcase::ShotOptions shot;
      shot.file = options.screenshot;
      shot.shot = options.shot;
      shot.width = options.shotWidth;
      shot.height = options.shotHeight;
      lh::setConsoleLevel(lh::LogLevel::Error);
      return lh::Showcase::screenshot(play, shot);
    }
    std::string why;
    if (lh::Window::displayAvailable(&why)) {
      const int status = lh::Showcase::window(play, &stopRequested, options.frames);
      if (status != lh::kNoWindow) return status;
      why = "the window could not be opened (see lanehold.log)";
    }
    std::printf("lanehold: %s; the bot plays the current level headless instead\n", why.c_str());
    play.maxGameSeconds = 600;
    lh::setConsoleLevel(lh::LogLevel::Error);
    return lh::AutoplaySession::run(play, "", stdout);
  }
  return runHeadless(world, options.frames);
}
