// What one battle frame costs with no drawing: every behaviour, physics and navigation, at
// the peak number of live units of a generated level played by the bot.
//
//   bench_battle [progress=42] [seed=1]
//
// Prints game seconds per wall second over the whole battle, the peak of live units, the
// median and worst cost of a frame while the field holds at least 90 % of that peak, and the
// peak resident memory of the process. Meaningful in Release only.

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/ResourceStore.h"
#include "game/startup/Autoplay.h"
#include "game/startup/GameTypes.h"
#include "game/units/Unit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

long peakResidentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

struct Sample {
  double ms;
  int units;
};

}  // namespace

int main(int argc, char** argv) {
  const int progress = argc > 1 ? std::atoi(argv[1]) : 42;
  const unsigned long long seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
  lh::setConsoleLevel(lh::LogLevel::Error);
  lh::registerGameTypes();
  lh::ContentError error;
  if (!lh::ResourceStore::shared().mount(LANEHOLD_SOURCE_DIR "/content", &error)) {
    std::fprintf(stderr, "bench_battle: %s\n", error.text().c_str());
    return 2;
  }
  lh::AutoplayOptions options;
  options.progress = progress;
  options.seed = seed;
  lh::Autoplay game(options);
  std::string why;
  const Clock::time_point bootStart = Clock::now();
  if (!game.boot(&why)) {
    std::fprintf(stderr, "bench_battle: %s\n", why.c_str());
    return 2;
  }
  // Start-up as a player's session has it: the start-up scene, the loading routine (its wait
  // is game time here, played as fast as the frames go) and the game scene up to its main menu.
  const double bootMs = std::chrono::duration<double, std::milli>(Clock::now() - bootStart).count();
  std::printf("start-up to the main menu: %.0f ms of work over %.2f game s of frames\n", bootMs,
              game.world().clock().time);

  std::vector<Sample> samples;
  samples.reserve(60 * 600);
  Clock::time_point frameStart = Clock::now();
  game.afterFrame = [&](lh::World& world) {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
    const int units = static_cast<int>(world.findObjectsOfType<lh::Unit>().size());
    samples.push_back({ms, units});
    frameStart = Clock::now();  // the count above is not part of the next frame
  };
  const Clock::time_point begin = Clock::now();
  frameStart = begin;
  const lh::AutoplayResult result = game.playLevel();
  const double wall = std::chrono::duration<double>(Clock::now() - begin).count();

  int peak = 0;
  for (const Sample& s : samples) peak = std::max(peak, s.units);
  std::vector<double> atPeak;
  for (const Sample& s : samples)
    if (s.units * 10 >= peak * 9) atPeak.push_back(s.ms);
  std::sort(atPeak.begin(), atPeak.end());
  std::vector<double> all;
  for (const Sample& s : samples) all.push_back(s.ms);
  std::sort(all.begin(), all.end());
  auto median = [](const std::vector<double>& v) { return v.empty() ? 0.0 : v[v.size() / 2]; };

  std::printf("battle: %s %s %s in %.1f game s (%zu frames), %d enemies spawned, %d killed, %d units placed\n",
              result.map.c_str(), result.level.c_str(), result.won ? "won" : "lost", result.gameSeconds,
              samples.size(), result.enemiesSpawned, result.enemiesKilled, result.unitsPlaced);
  std::printf("speed: %.1f game seconds per wall second\n", result.gameSeconds / wall);
  std::printf("frame, all: median %.3f ms, worst %.3f ms\n", median(all), all.empty() ? 0.0 : all.back());
  std::printf("frame at peak (%d live units, %zu frames at >= 90%%): median %.3f ms, worst %.3f ms\n", peak,
              atPeak.size(), median(atPeak), atPeak.empty() ? 0.0 : atPeak.back());
  std::printf("peak resident memory: %.1f MB\n", peakResidentKiB() / 1024.0);
  return 0;
}
