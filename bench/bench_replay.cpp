// What watching a battle again headless costs next to the bot playing it: the bot plays a
// level (recorded as every battle is), then the recording is replayed; each is timed from
// PLAY to the battle's end, with no drawing, best of a few rounds.
//
//   bench_replay [progress=7] [seed=1] [rounds=3]
//
// Prints game seconds per wall second for both and their ratio (a replay feeds recorded inputs
// where the bot looks around the field before each tap, so it should never be the slower).
// Meaningful in Release only.

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/ResourceStore.h"
#include "game/battle/BattleJournal.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplayRecorder.h"
#include "game/startup/Autoplay.h"
#include "game/startup/GameTypes.h"
#include "game/startup/ReplayPlayback.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct Timing {
  double wallSeconds = 1e9;
  double gameSeconds = 0;
  std::string digest;
};

// Plays one battle of `game` and times it from now to the frame its journal sees it end;
// `file` (when given) is the battle's replay (a lost battle is retried on a new one).
Timing timeBattle(lh::Autoplay& game, std::string* file = nullptr) {
  lh::BattleJournal& journal = lh::BattleJournal::of(game.world());
  const Clock::time_point start = Clock::now();
  Clock::time_point end{};
  const bool hadEnd = journal.lastEnd().has_value();
  const uint64_t before = hadEnd ? journal.lastEnd()->digest : 0;
  game.afterFrame = [&](lh::World&) {
    if (end == Clock::time_point{} && journal.lastEnd() && (!hadEnd || journal.lastEnd()->digest != before)) {
      end = Clock::now();
      if (file && game.session().recorder()) *file = game.session().recorder()->lastFile();
    }
  };
  const lh::AutoplayResult r = game.playLevel();
  game.afterFrame = nullptr;
  Timing t;
  t.wallSeconds = std::chrono::duration<double>((end == Clock::time_point{} ? Clock::now() : end) - start).count();
  t.gameSeconds = r.gameSeconds;
  if (journal.lastEnd()) t.digest = std::to_string(journal.lastEnd()->digest);
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const int progress = argc > 1 ? std::atoi(argv[1]) : 7;
  const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  lh::setConsoleLevel(lh::LogLevel::Error);
  lh::registerGameTypes();
  lh::ContentError error;
  if (!lh::ResourceStore::shared().mount(LANEHOLD_SOURCE_DIR "/content", &error)) {
    std::fprintf(stderr, "bench_replay: %s\n", error.text().c_str());
    return 2;
  }
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("bench_replay-" + std::to_string(::getpid()));
  Timing bot, replay;
  std::string file;
  for (int i = 0; i < rounds; ++i) {
    lh::AutoplayOptions options;
    options.progress = progress;
    options.seed = seed;
    options.replayDir = folder.string();
    lh::Autoplay game(options);
    std::string why;
    if (!game.boot(&why)) {
      std::fprintf(stderr, "bench_replay: %s\n", why.c_str());
      return 2;
    }
    std::string played;
    const Timing t = timeBattle(game, &played);
    if (t.wallSeconds < bot.wallSeconds) bot = t;
    if (file.empty()) file = played;
  }
  lh::ReplayFile recorded;
  std::string why;
  if (!lh::ReplayPlayback::load(file, &recorded, &why)) {
    std::fprintf(stderr, "bench_replay: %s\n", why.c_str());
    return 2;
  }
  for (int i = 0; i < rounds; ++i) {
    std::unique_ptr<lh::Autoplay> game = lh::ReplayPlayback::prepare(recorded, {}, &why);
    if (!game) {
      std::fprintf(stderr, "bench_replay: %s\n", why.c_str());
      return 2;
    }
    const Timing t = timeBattle(*game);
    if (t.wallSeconds < replay.wallSeconds) replay = t;
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);

  std::printf("bench_replay: progress %d, seed %llu, best of %d\n", progress, seed, rounds);
  std::printf("  bot plays     %6.1f game s in %7.3f wall s: %8.1f game s per wall s\n", bot.gameSeconds, bot.wallSeconds,
              bot.gameSeconds / bot.wallSeconds);
  std::printf("  replay        %6.1f game s in %7.3f wall s: %8.1f game s per wall s\n", replay.gameSeconds,
              replay.wallSeconds, replay.gameSeconds / replay.wallSeconds);
  std::printf("  replay / bot  %.2fx the bot's speed; the battle %s\n", bot.wallSeconds / replay.wallSeconds,
              replay.digest == bot.digest ? "ended as recorded" : "ended otherwise (see the replay's verdict)");
  return 0;
}
