#pragma once
// AutoplaySession: `lanehold --headless --autoplay` from start to finish: the battles played
// by the bot, one printed line per battle (with a progress bar while a battle runs, when the
// output is a terminal) and the JSON report written at the end.

#include "game/startup/Autoplay.h"

#include <cstdio>
#include <string>

namespace lh {

class AutoplaySession {
 public:
  // Exit statuses, as the program's: 0 played, 1 the options are wrong, the report could not
  // be written or the progress on the player's save was not stored, 2 the content is broken
  // (the game could not start).
  static constexpr int kExitOk = 0;
  static constexpr int kExitUsage = 1;
  static constexpr int kExitReport = 1;
  static constexpr int kExitNotStored = 1;
  static constexpr int kExitContent = 2;

  // Plays, prints to `out` and writes `reportFile` (none when empty).
  static int run(const AutoplayOptions& options, const std::string& reportFile, std::FILE* out);

  // Writes `text` to `path` through a temporary file beside it, so a failed write never
  // leaves half a report. False with `error` on failure.
  static bool writeFile(const std::string& path, const std::string& text, std::string* error);
  // Whether writeFile(path, ...) can make its temporary file; false with `error` when not.
  static bool canWrite(const std::string& path, std::string* error);
};

}  // namespace lh
