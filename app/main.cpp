// lanehold: the game's entry point. Reads the command line, finds the data and content
// folders, has the content checked once and picks the driver of the game session: the window,
// headless play, the bot, a picture, the render benchmark or the icon.
#include "app/support/CommandLine.h"
#include "app/support/ContentDirectory.h"
#include "app/support/DataDirectory.h"
#include "app/support/DataFolderLock.h"
#include "app/support/HeapSettings.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/PreferenceStore.h"
#include "game/data/SaveCommands.h"
#include "game/startup/AutoplaySession.h"
#include "game/startup/DesktopSettings.h"
#include "game/startup/GameSession.h"
#include "game/startup/IconShot.h"
#include "game/startup/RenderBench.h"
#include "game/startup/ReplayPlayback.h"
#include "game/startup/Showcase.h"
#include "engine/platform/UserFolders.h"
#include "engine/platform/VideoRecorder.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <clocale>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <thread>

namespace {

volatile std::sig_atomic_t stopRequested = 0;
void onSignal(int) { stopRequested = 1; }

// Exit statuses: 0 fine, 1 the command line or the machine is wrong, 2 the content is broken.
constexpr int kExitUsage = 1;
constexpr int kExitContent = 2;

// The game with no window and no input: start-up, then the menu waiting, on the player's own
// save; for a number of frames, or at 60 frames a second until stopped.
int runHeadless(const lh::SessionOptions& options, int64_t frames) {
  lh::GameSession game(options);
  std::string error;
  if (!game.start(&error)) {
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    return kExitContent;
  }
  using Clock = std::chrono::steady_clock;
  if (frames >= 0) {
    for (int64_t i = 0; i < frames && !stopRequested; ++i) game.frame();
    std::printf("lanehold: ran %lld frames headless (%.1f game seconds)\n", static_cast<long long>(frames),
                game.world().clock().time);
    return 0;
  }
  std::printf("lanehold: running headless at 60 frames per second; press Ctrl-C to stop\n");
  auto next = Clock::now();
  while (!stopRequested) {
    game.frame();
    next += std::chrono::microseconds(16667);
    std::this_thread::sleep_until(next);
  }
  std::printf("lanehold: stopped after %lld frames\n", static_cast<long long>(game.world().clock().frameCount));
  return 0;
}

// Writes `text` to standard output and makes sure it got there: help piped into a full disk
// or a closed pipe is a failure, not a silent success.
int printAll(const std::string& text, const char* what) {
  std::fputs(text.c_str(), stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "lanehold: cannot write the %s: %s\n", what, std::strerror(errno));
    return kExitUsage;
  }
  return 0;
}

// The progress of the player's save, for the pictures and the bot that show the current level;
// 0 when there is no readable save.
int savedProgress(const lh::PreferenceStore& store) {
  std::string text, problem;
  if (!lh::printableSaveDocument(store, text, problem)) return 0;
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  const auto it = doc.is_object() ? doc.find("currentProgress") : doc.end();
  return it != doc.end() && it->is_number_integer() ? std::max(0, it->get<int>()) : 0;
}

// Combinations of options the parser takes one by one but that make no sense together, and
// values it cannot tell from absent. Empty when the command line is fine, else what is wrong.
std::string refusedCombination(const lh::CommandLine& options, int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--") break;
    if ((arg == "--data-dir" && i + 1 < argc && argv[i + 1][0] == '\0') || arg == "--data-dir=")
      return "--data-dir needs a folder; an empty name would silently mean the default folder";
  }
  if (options.playSave && options.progress >= 0)
    return "--play-save plays on from the save's own progress; --progress would rewrite it, so the two are not "
           "taken together (use --progress without --play-save to play a level on a scratch profile)";
  return {};
}

// Prints the stored save without changing anything in the data folder, so that it works while
// a game plays there, and on a read-only or full folder.
int printSave(const std::string& explicitDir) {
  std::string error;
  const auto dataDir = lh::DataDirectory::locate(explicitDir, &error);
  if (!dataDir) {
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    return kExitUsage;
  }
  const std::string savePath = (std::filesystem::path(*dataDir) / "preferences.sqlite3").string();
  std::error_code ec;
  if (!std::filesystem::exists(savePath, ec)) {
    std::fprintf(stderr, "lanehold: No save is stored yet in %s; the next start makes a new profile.\n",
                 dataDir->c_str());
    return kExitUsage;
  }
  lh::PreferenceStore store;
  if (!store.open(savePath, lh::PreferenceStore::Access::ReadOnly)) {
    std::fprintf(stderr, "lanehold: %s\n", store.lastError().c_str());
    return kExitUsage;
  }
  std::string text, problem;
  if (!lh::printableSaveDocument(store, text, problem)) {
    std::fprintf(stderr, "lanehold: %s\n", problem.c_str());
    if (!text.empty()) std::printf("%s\n", text.c_str());
    return kExitUsage;
  }
  std::printf("%s\n", text.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = std::chrono::steady_clock::now();  // what "after start" in the log counts from
  lh::HeapSettings::apply();  // before any thread (the renderer's, the sound's) allocates
  std::setlocale(LC_ALL, "C");  // numbers are written with '.' whatever the desktop's locale
  lh::CommandLine options;
  std::string error;
  if (!options.parse(argc, argv, &error)) {
    std::fprintf(stderr, "lanehold: %s\nTry 'lanehold --help' for more information.\n", error.c_str());
    return kExitUsage;
  }
  if (options.help) return printAll(lh::CommandLine::usage(), "help");
  if (options.version) {
    return printAll(std::string("lanehold ") + LANEHOLD_VERSION +
                        "\n"
                        "Copyright (C) 2026 The Lanehold developers\n"
                        "License MIT <https://opensource.org/licenses/MIT>.\n"
                        "This is free software: you are free to change and redistribute it.\n"
                        "There is NO WARRANTY, to the extent permitted by law.\n",
                    "version");
  }
  // The terminal hears real problems only; everything else goes to the log file.
  lh::setConsoleLevel(lh::LogLevel::Error);
  if (const std::string refused = refusedCombination(options, argc, argv); !refused.empty()) {
    std::fprintf(stderr, "lanehold: %s\n", refused.c_str());
    return kExitUsage;
  }
  if (options.printSave) return printSave(options.dataDir);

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
  // The log is state that can be lost: it lives apart from the save, unless --data-dir keeps
  // everything in one folder. Where no state folder can be made it stays beside the save.
  std::string logProblem;
  const std::string logDir = lh::DataDirectory::resolveState(options.dataDir, &logProblem).value_or(*dataDir);
  const std::string logFile = (std::filesystem::path(logDir) / "lanehold.log").string();
  if (!lh::logToFile(logFile)) std::fprintf(stderr, "lanehold: the log cannot be written to %s\n", logFile.c_str());
  if (!logProblem.empty()) lh::log::warn("{}; the log is kept in {}", logProblem, logDir);
  // Every use that writes the player's save holds the folder for itself; the pictures, the
  // benchmark and the bot on a scratch profile never touch the save.
  const bool writesSave = options.resetSave || (options.autoplay && options.playSave) ||
                          (!options.autoplay && !options.benchRender && options.screenshot.empty() &&
                           options.iconFile.empty() && options.replayFile.empty());
  lh::DataFolderLock folderLock;
  if (writesSave && !folderLock.acquire(*dataDir, &error)) {
    std::fprintf(stderr, "lanehold: %s\n", error.c_str());
    return kExitUsage;
  }
  const std::string savePath = (std::filesystem::path(*dataDir) / "preferences.sqlite3").string();
  lh::PreferenceStore store;
  if (!store.open(savePath)) {
    std::fprintf(stderr, "lanehold: %s\n", store.lastError().c_str());
    return kExitUsage;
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
  // Whether this run shows a window (the game, or a replay watched).
  const bool windowed = !options.headless && !options.autoplay && !options.benchRender && options.screenshot.empty() &&
                        options.iconFile.empty();
  bool display = false;
  std::string noDisplay;
  {
    // The content is checked once, whole, before anything is built from it; its faults are told
    // once, below, rather than line by line as they are found. A window's display and graphics
    // library come up meanwhile on this thread: each takes a good part of start-up, and the
    // check needs neither.
    std::vector<lh::ContentError> faults;
    lh::setConsoleLevel(lh::LogLevel::Off);
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point from) {
      return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - from).count();
    };
    const auto checking = Clock::now();
    double checkedMs = 0;
    std::future<bool> check = std::async(std::launch::async, [&] {
      const bool ok = lh::GameSession::checkContent(*contentDir, &faults);
      checkedMs = double(since(checking));
      return ok;
    });
    if (windowed) display = lh::Window::prepareDisplay(&noDisplay);
    const auto displayMs = since(checking);
    const bool sound = check.get();
    // Where the start-up's first part goes, for whoever times it from the log.
    lh::log::debug("start-up: {} ms in, the content checked in {:.0f} ms{}", since(started), checkedMs,
                   windowed ? fmt::format(", the display ready in {} ms beside it", displayMs) : std::string());
    lh::setConsoleLevel(lh::LogLevel::Error);
    if (!sound) {
      const std::string first = faults.empty() ? "the game's content could not be read" : faults.front().text();
      std::fprintf(stderr, "lanehold: %s\n", first.c_str());
      if (faults.size() > 1)
        std::fprintf(stderr, "lanehold: (and %zu more faults in the content; all are listed in %s)\n",
                     faults.size() - 1, logFile.c_str());
      return kExitContent;
    }
  }
  const int progressOfSave = savedProgress(store);
  store.close();  // the session opens the save itself

  std::signal(SIGINT, onSignal);
  std::signal(SIGTERM, onSignal);

  if (!options.iconFile.empty()) {
    if (!lh::IconShot::write(options.iconFile, options.iconSize)) return 1;
    std::printf("lanehold: wrote %s\n", options.iconFile.c_str());
    return 0;
  }
  if (!options.replayFile.empty()) {
    // A recorded battle again: headless it is checked against its recording, in a window watched.
    lh::setConsoleLevel(lh::LogLevel::Error);
    if (options.headless) return lh::ReplayPlayback::runHeadless(options.replayFile, options.reportFile, stdout);
    if (!display) {
      std::fprintf(stderr, "lanehold: %s; add --headless to check the replay without a window\n", noDisplay.c_str());
      return kExitUsage;
    }
    const int status = lh::Showcase::replayWindow(options.replayFile, &stopRequested, options.frames);
    if (status == lh::kNoWindow) {
      std::fprintf(stderr, "lanehold: the window could not be opened (see lanehold.log)\n");
      return kExitUsage;
    }
    return status;
  }
  // Every battle played, by the player or the bot, is recorded here.
  const std::string replayDir = (std::filesystem::path(*dataDir) / "replays").string();
  lh::AutoplayOptions play;
  play.seed = options.seed.value_or(0);
  play.replayDir = replayDir;
  play.squad = options.squad;
  play.unitLevel = options.unitLevel;
  play.shop = options.shop;
  play.placeUnits = !options.noUnits;
  play.developer = options.developer;
  if (!options.recordFile.empty()) {
    std::string why;
    if (!options.autoplay && options.headless)
      std::printf("lanehold: --record records the window or --headless --autoplay; nothing is recorded\n");
    else if (lh::VideoRecorder::available(&why))
      play.recordFile = options.recordFile;
    else
      std::printf("lanehold: %s; playing without recording\n", why.c_str());
  }
  // A data folder given on the command line holds the settings too, so a run there leaves the
  // player's own untouched.
  const std::string configHome = lh::UserFolders::configHome(lh::UserFolders::processEnvironment());
  const std::string settingsFile =
      !options.dataDir.empty() ? (std::filesystem::path(*dataDir) / lh::DesktopSettings::kFileName).string()
      : configHome.empty()     ? std::string()
                               : (std::filesystem::path(configHome) / lh::DesktopSettings::kFolder /
                                  lh::DesktopSettings::kFileName).string();
  if (options.autoplay) {
    play.progress = options.playSave ? -1 : std::max(options.progress, 0);
    if (options.playSave) {
      // On the player's own save, with the records a player's session keeps.
      play.savePath = savePath;
      play.dataDir = *dataDir;
    }
    play.levels = options.levels;
    return lh::AutoplaySession::run(play, options.reportFile, stdout);
  }
  if (options.benchRender) {
    play.replayDir.clear();  // timed and pictured battles are no one's to watch again
    play.progress = options.progress >= 0 ? options.progress : lh::RenderBench::kHeavyProgress;
    play.seed = options.seed.value_or(1);
    lh::RenderBench::Options bench;
    bench.picture = options.screenshot;  // --screenshot FILE keeps one of the timed frames
    bench.width = options.shotWidth;      // --size WxH times another screen
    bench.height = options.shotHeight;
    return lh::RenderBench::run(play, bench, stdout);
  }
  if (!options.screenshot.empty()) {
    // A picture of a moment of the current level, played on a scratch profile.
    play.progress = options.progress >= 0 ? options.progress : progressOfSave;
    play.levels = 1;
    play.replayDir.clear();
    lh::Showcase::ShotOptions shot;
    shot.file = options.screenshot;
    shot.shot = options.shot;
    shot.width = options.shotWidth;
    shot.height = options.shotHeight;
    return lh::Showcase::screenshot(play, shot);
  }
  // A player's game draws new random numbers each time, unless a seed is asked for.
  play.seed = options.seed.value_or(
      static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  lh::SessionOptions session;
  session.savePath = savePath;
  session.dataDir = *dataDir;
  session.seed = play.seed;
  session.developer = options.developer;
  if (options.headless) return runHeadless(session, options.frames);
  std::string why = noDisplay;
  if (display) {
    play.startedAt = started;
    play.savePath = savePath;
    play.dataDir = *dataDir;
    play.settingsFile = settingsFile;
    const int status = lh::Showcase::window(play, &stopRequested, options.frames);
    if (status != lh::kNoWindow) return status;
    why = "the window could not be opened (see lanehold.log)";
  }
  std::printf("lanehold: %s; the bot plays the current level headless instead\n", why.c_str());
  play.progress = progressOfSave;
  play.levels = 1;
  play.maxGameSeconds = 600;
  return lh::AutoplaySession::run(play, "", stdout);
}
