#pragma once
// ReplayPlayback: a recorded battle played again on a fresh game of its own: the profile the
// battle was played on (level, squad and levels, upgrades, boosters, speed), PLAY pressed as
// the player pressed it, and the recorded inputs fed back by the battle journal. Headless it
// writes the same report as the bot's and says whether the battle ended as recorded; a
// mismatch names the first step where the two part. `lanehold --replay FILE`.

#include "game/replay/ReplayFile.h"
#include "game/startup/Autoplay.h"

#include <cstdio>
#include <memory>
#include <vector>
#include <string>

namespace lh {

class BattleJournal;
class PlayerProfile;

class ReplayPlayback {
 public:
  // Exit statuses: 0 the battle ended as recorded; 1 the file is unreadable or from another
  // version or content; 2 the game could not start; 3 the battle went otherwise.
  static constexpr int kExitOk = 0;
  static constexpr int kExitUnusable = 1;
  static constexpr int kExitContent = 2;
  static constexpr int kExitDiverged = 3;

  // Reads `path` and checks it was recorded by this version on the mounted content. False
  // with one line in `error` saying why it cannot be replayed here.
  static bool load(const std::string& path, ReplayFile* file, std::string* error);
  // The battles played before `file` since its game started (its header names them), read from
  // beside it. False with one line in `error` when one is no longer there (only the last
  // ReplayRecorder::kKept are kept, and a header names at most the kKept - 1 before it) or
  // cannot be read; `earlier` then holds none.
  static bool loadEarlier(const std::string& path, const ReplayFile& file, std::vector<ReplayFile>* earlier,
                          std::string* error);
  // The bot's game set up as the recorded battle began; it places nothing itself.
  static AutoplayOptions optionsFor(const ReplayFile& file);
  // The profile as it stood when the battle of `header` began.
  static void applyHeader(PlayerProfile& profile, const ReplayHeader& header);
  // A game booted for the replay, the earlier battles of its game played again in it, standing
  // where the player pressed PLAY for the battle of `file` (or already in it, after a retry).
  // Null with `error` when the game cannot start.
  static std::unique_ptr<Autoplay> prepare(const ReplayFile& file, const std::vector<ReplayFile>& earlier,
                                           std::string* error);
  // Once the replayed battle ended: empty when it went as recorded, else one line on the
  // first difference.
  static std::string verdict(const ReplayFile& file, const BattleJournal& journal);

  // Plays `file` headless, prints one line to `out` and writes the report (none when empty).
  static int runHeadless(const std::string& path, const std::string& reportFile, std::FILE* out);
  // Plays an already loaded replay headless, after the battles before it; the result row and
  // the verdict.
  static AutoplayResult play(const ReplayFile& file, const std::vector<ReplayFile>& earlier, std::string* verdict,
                             std::string* error);
};

}  // namespace lh
