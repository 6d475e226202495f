#pragma once
// Autoplay: the game played headless by the bot, battle after battle, in the same game session
// a player's window runs, through the same menus: the start-up scene brings up the services
// and loads the game scene, a tap on the main menu's PLAY starts a battle, a win spins the
// wheel and claims its prize, which goes on to the next level, and a lost level is tried
// again with the lose screen's retry. Every battle ends in one result; the same seed gives the
// same results.

#include "engine/storage/PreferenceStore.h"
#include "game/interface/MenuName.h"
#include "game/startup/AutoplayBot.h"
#include "game/startup/GameSession.h"

#include <cstdint>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lh {

class GameObject;
class OutsideServices;
class PlayerProfile;
class World;

struct AutoplayOptions {
  int progress = 0;       // progress to start from (levels won over all maps); < 0 = the save's
  // The preferences file whose save the bot plays on and updates, as a player's session
  // does; empty = a scratch save in memory (the player's own is untouched).
  std::string savePath;
  // The player's data folder (settings and records of the outside services); empty = none.
  std::string dataDir;
  int levels = 1;         // battles to play, >= 1
  uint64_t seed = 0;
  bool placeUnits = true;  // false: the bot never taps (a battle left to the turret)
  // Between battles the bot spends the save's coins in the shop (AutoplayShopper), and after a
  // lost battle it claims the lose screen's coins and goes home to shop before it plays the level
  // again: with several levels, a campaign played on one save with what the game paid.
  bool shop = false;
  double maxGameSeconds = 600;  // a battle still running after this long is stopped and counted lost
  // The squad taken into battle, as a player who bought these kinds would have it: each named
  // player kind is owned and equipped (in this order, at most the equip limit) in place of the
  // save's squad. Empty = the save's own squad. A name of kBoughtSquad stands for the preset
  // squad of a player well into the campaign (kBoughtKinds at kBoughtLevel unless unitLevel says).
  std::vector<std::string> squad;
  int unitLevel = 0;  // level of every kind of `squad` (or of the save's squad), clamped to each kind's maximum; 0 = keep
  std::string startupScene = "Startup";
  bool developer = false;  // a developer's start (--dev): the cheat panel on F1
  bool gamepads = false;     // the session starts SDL's game pads (see SessionOptions)
  // A video of the play (see VideoRecorder): every frame drawn at 60 frames a second of game
  // time; empty = none.
  std::string recordFile;
  std::string settingsFile;  // the desktop settings file (see DesktopSettings); empty = defaults, kept nowhere
  // When the player started the game (SessionOptions::startedAt); unset = when the session is made.
  std::chrono::steady_clock::time_point startedAt{};
  // Services of the caller's (a test's scripted ones); null = the local stand-ins of dataDir.
  std::shared_ptr<OutsideServices> services;
  // Where the battles are recorded (SessionOptions::replayDir); empty = not recorded.
  std::string replayDir;
  // Called once the game data is loaded and before the game scene sets its battle up, after
  // the squad is equipped: a replay gives the profile the recorded squad here.
  std::function<void(PlayerProfile&)> prepareProfile;
};

struct AutoplayResult {
  std::string map;    // "Map1"
  std::string level;  // "Level0"
  bool won = false;
  double gameSeconds = 0;  // from play to the battle's end, scaled game time
  int enemiesSpawned = 0;
  int enemiesKilled = 0;
  int unitsPlaced = 0;
  int boostersUsed = 0;   // boosters spent in the battle (their buttons tapped with some in stock)
  int boosterKills = 0;   // enemies its nukes' blasts killed
  bool timedOut = false;  // stopped at maxGameSeconds
  std::string squad;      // with shopping: the squad taken into the battle, "P_Goku 1, ..."; else empty
  int coins = 0;          // with shopping: the coins left unspent when the battle started
};

class Autoplay {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  // The preset squad: the kinds a player well into the campaign might have bought, upgraded a
  // few times (a fixed reference; --shop plays with what the coins really bought).
  static constexpr const char* kBoughtSquad = "bought";
  static constexpr int kBoughtLevel = 3;
  static const std::vector<std::string>& boughtKinds();

  explicit Autoplay(AutoplayOptions options);
  ~Autoplay();

  // Builds the start-up scene and runs frames until the game scene waits behind its menu.
  // False, with one line in `error`, when start-up fails.
  bool boot(std::string* error);
  // One battle from play to its end, then on as the game goes (next level, or retry).
  AutoplayResult playLevel();
  // Every battle asked for; `onResult` hears each as it ends, `onFrame` (may be empty) is
  // told every 30 frames how far the battle is (0..1 of its enemies out).
  std::vector<AutoplayResult> run(const std::function<void(const AutoplayResult&)>& onResult,
                                  const std::function<void(int battle, float fraction, double seconds)>& onFrame = {});

  // Called after every frame of a battle (tests reach in here).
  std::function<void(World&)> afterFrame;
  // Set (from afterFrame) to end the battle being played after this frame; it counts as lost.
  bool stopRequested = false;
  // After a lost battle: claim the lose screen's coins and go home, as the shopping bot does,
  // instead of the retry (a replay follows the route its recording took).
  bool homeAfterLoss = false;

  World& world() { return session_->world(); }
  GameSession& session() { return *session_; }
  // Closes the popups over the main menu (the daily reward's greeting, the rating request) as a
  // player does before pressing play.
  static void closeGreetings(World& world);
  // A tap on the middle of the shown interface object `name`, as the window passes a click on;
  // false when no such object is shown.
  static bool tap(World& world, const std::string& name);
  static bool tapObject(World& world, GameObject& object);
  // The menu on top of the interface (None while there is none).
  static MenuName topMenu(World& world);
  PreferenceStore& store() { return session_->store(); }
  // Whether the last boot() failed on the options given (a squad the game cannot field)
  // rather than on the game itself.
  bool optionsRefused() const { return optionsRefused_; }
  AutoplayBot& bot() { return bot_; }

  // "Map1 Level0 won  63.4 s  enemies 10 spawned 10 killed  7 units placed"
  static std::string line(const AutoplayResult& r);
  // The report: {"seed": S, "levels": [{"map", "level", "result", "game_seconds",
  // "enemies_spawned", "enemies_killed", "units_placed", "boosters_used", "booster_kills"}, ...]}.
  static std::string reportJson(uint64_t seed, const std::vector<AutoplayResult>& results);

 private:
  void frame();
  // Owns, equips and levels the kinds of options_.squad in the profile. False with `error` for
  // a name that is no player kind.
  bool equipSquad(std::string* error);
  // Declines the advertising-consent question and closes the popups over the main menu, as a
  // player does before pressing play (left open they would cover the field).
  void clearScreen();
  // Frames until the game scene's controller, map and level have had their first frame.
  bool waitForBattleReady(int frameLimit);
  // Frames until `done` holds, tapping the interface object `name` whenever it is shown (a
  // player taps again a button that did not take); false after `seconds` of game time.
  bool tapUntil(const std::string& name, float seconds, const std::function<bool()>& done);
  // Frames until `menu` is on top; false after `seconds` of game time.
  bool waitForMenu(MenuName menu, float seconds);

  AutoplayOptions options_;
  std::unique_ptr<GameSession> session_;
  AutoplayBot bot_;
  bool optionsRefused_ = false;
};

}  // namespace lh
