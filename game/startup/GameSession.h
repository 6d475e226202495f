#pragma once
// GameSession: the one running game. It owns the world, the player's preference store and the
// outside services, builds the start-up scene and sets every connection between the layers
// with its one wiring. The window, the bot, the screenshots and the benchmarks are thin
// drivers over it: they feed it frames and input and read what it shows, and hold no wiring of
// their own. Tests build the same session, with fakes passed in where they need them.

#include "engine/platform/Gamepads.h"
#include "engine/storage/ContentLoader.h"
#include "engine/storage/PreferenceStore.h"
#include "game/data/ContentCheck.h"
#include "game/startup/DesktopSettings.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lh {

class AudioBackend;
class OutsideServices;
class PlayerProfile;
class ReplayRecorder;
class World;

struct SessionOptions {
  // The preferences file the profile lives in; empty = a scratch store in memory (the
  // player's own save is untouched).
  std::string savePath;
  // The player's data folder: the outside services' settings and records. Empty = default
  // settings, records kept nowhere.
  std::string dataDir;
  // Services of the caller's (a test's scripted ones); null = the local stand-ins of dataDir.
  std::shared_ptr<OutsideServices> services;
  uint64_t seed = 0;  // the game's random numbers
  std::string startupScene = "Startup";
  // The desktop's sound device; false = silent (headless, the bot, pictures).
  bool openAudioDevice = false;
  // The folder every battle is recorded into (the last ReplayRecorder::kKept kept); empty =
  // battles are not recorded.
  std::string replayDir;
  // A developer's start (--dev): the cheat panel on F1.
  bool developer = false;
  // The desktop settings file (window size, volumes, keys); empty = the defaults, kept nowhere.
  std::string settingsFile;
  // Game pads (a window's session): SDL's game controllers are started and the pads rumble
  // for the game's vibration.
  bool gamepads = false;
  // When the player started the game: the log's "Main menu interactive" line counts from it,
  // so that it holds everything the player waits for before the session exists (the content
  // check, the display). Unset = when the session is made.
  std::chrono::steady_clock::time_point startedAt{};
};

class GameSession {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  explicit GameSession(SessionOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Mounts the content folder and checks all of it once: every file, every reference between
  // them. False with every fault in `faults` (the first is the one line a player is shown).
  static bool checkContent(const std::string& contentDir, std::vector<ContentError>* faults);
  // What the check looks up outside the content files: the sounds the game can make and the
  // actions its controls offer.
  static ContentCheck::Lookups contentLookups(ResourceStore& store);

  // Opens the store, builds the start-up scene and wires battle, interface, services and the
  // desktop's controls. False, with one line in `error`, when the game cannot start.
  bool start(std::string* error);
  // Frames until the game scene has loaded and its battle waits, prepared, behind the main
  // menu; `beforeFrame` (may be empty) runs before each of them. False after `frameLimit`.
  bool runUntilBattleReady(int frameLimit, const std::function<void()>& beforeFrame = {});

  // One frame of the world, then noteFrame().
  void frame(float seconds = kFrameSeconds);
  // After the first frame in which the main menu can be played (the game scene loaded, its
  // battle prepared behind the menu) one log line says so, with the time since the game was
  // started (SessionOptions::startedAt), so that start-up can be timed from outside. A driver that steps the world itself
  // (the window, which calls it once the frame is on screen) calls it after each frame.
  void noteFrame();
  // The game scene has loaded and its battle waits, prepared, behind the main menu.
  bool battleReady() const;

  World& world() { return *world_; }
  PreferenceStore& store() { return store_; }
  OutsideServices& services() { return *services_; }
  PlayerProfile* profile();
  const SessionOptions& options() const { return options_; }
  // The desktop settings as read at start and changed since (the volumes follow the sliders).
  DesktopSettings& settings() { return settings_; }
  // Writes them to options().settingsFile (nothing when there is none); false and one warning
  // when it cannot.
  bool saveSettings();
  // The pads of a session started with `gamepads`; the window hands them its pad events.
  Gamepads& gamepads() { return gamepads_; }

  // The recorder of this session's battles; null when they are not recorded.
  ReplayRecorder* recorder() { return recorder_.get(); }
  // What "watch again" on the win and lose screens does with the file of the battle just
  // played (the window replays it); unset, the player is told it cannot be watched here.
  std::function<void(const std::string& replayFile)> onWatchAgain;

  // The connections between the layers the wiring must set, by name, that are unset now
  // (empty for a session that started).
  std::vector<std::string> unsetConnections();

 private:
  void wire();
  void wireServices();
  void wireProfile();

  SessionOptions options_;
  PreferenceStore store_;
  std::shared_ptr<OutsideServices> services_;
  std::unique_ptr<ReplayRecorder> recorder_;
  std::unique_ptr<World> world_;
  std::chrono::steady_clock::time_point startedAt_ = std::chrono::steady_clock::now();
  bool menuReported_ = false;
  DesktopSettings settings_;
  Gamepads gamepads_;
  bool vibratesPads_ = false;  // the pads are the game's vibrator, until the session ends
};

}  // namespace lh
