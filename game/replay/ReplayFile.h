#pragma once
// ReplayFile: one recorded battle as it lies on disk, and the lines it is written in. The
// file is JSON lines, written as the battle goes so that a game that dies mid-battle leaves
// what was played: a header (the game's version, the content's fingerprint, the seeds, the
// level, the squad with its levels, the upgrades, the boosters in stock and the battle speed),
// then one line per input and per checksum, in the order they happened, and an end line with
// the digest of how the battle ended (missing when the game never got there).

#include "game/battle/BattleInput.h"
#include "game/data/ConfigEnums.h"
#include "game/foundation/UnitType.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace lh {

struct ReplayHeader {
  static constexpr int kFormat = 1;
  std::string version;      // the game's version that recorded it
  std::string content;      // fingerprint of the content files it was played on
  uint64_t sessionSeed = 0; // the game's seed when the battle was played
  uint64_t battleSeed = 0;  // the seed the battle itself ran on
  double stepPhase = 0;     // scaled seconds the clock owed its next physics step at play
  int progress = 0;         // levels won over all maps: which level this is
  std::string map, level;   // "Map1", "Level0": for people reading the file
  std::vector<std::pair<UnitType, int>> squad;  // equipped kinds in order, each with its level
  int attackLevel = 0;      // account-wide upgrades
  int healthLevel = 0;
  std::map<BoosterType, int> boosters;  // in stock at play
  float speed = 1;          // the battle speed chosen before play
  // The replay files (names in the same folder) of the battles played before this one since the
  // game started, oldest first: the pooled units, physics and navigation still carry what they
  // left, so a replay plays them first.
  std::vector<std::string> earlier;
  // How many battles the game played before this one; more than `earlier` names when the
  // oldest were no longer kept.
  int battlesBefore = 0;
  // Begun by the lose screen's retry straight after the battle before it (true), or by PLAY
  // from the main menu. Files that do not say were begun as the bot then went on: by retry.
  bool retried = true;
};

class ReplayFile {
 public:
  ReplayHeader header;
  std::vector<BattleInput> inputs;
  std::vector<BattleCheck> checks;
  std::optional<BattleEnd> end;

  // One line each, without the line break.
  static std::string headerLine(const ReplayHeader& header);
  static std::string inputLine(const BattleInput& input);
  static std::string checkLine(const BattleCheck& check);
  static std::string endLine(const BattleEnd& end);

  // The whole file as written by the lines above. False with one line in `error` naming the
  // file's line at fault (a last line cut short by a crash is left out, not a fault).
  static bool parse(const std::string& text, ReplayFile* out, std::string* error);
  static bool read(const std::string& path, ReplayFile* out, std::string* error);
  // The file as the lines above write it.
  std::string text() const;
};

}  // namespace lh
