#include "game/startup/RenderBench.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/startup/HeldField.h"
#include "game/units/Turret.h"
#include "game/units/Unit.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace lh {

namespace {

using WallClock = std::chrono::steady_clock;

long peakResident() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

// Processor time in ms: unlike the wall clock it holds still when other work shares the machine,
// and it tells how the frame would fare on fewer cores.
double cpuMs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

struct FrameTime {
  double total = 0;            // ms, the whole frame
  double mainThreadCpu = 0;    // ms of processor time on this thread (the renderer's vertex work)
  double otherThreadsCpu = 0;  // ms on the driver's other threads (its pixel work)
  double interface = 0;  // ms, of it the interface on top (split frames only)
  RenderStats world;     // what the world's pass drew
};

// One frame as a window draws it: the interface's layer, the world through the main camera,
// the layer laid over it, then a wait for the GL work to finish so the time is the frame's
// and not the queue's. A split frame draws the world first and waits, then the interface, to
// tell the interface's share; that costs the overlap a window gets, so the whole frame is
// timed on frames that are not split.
FrameTime drawFrame(World& world, Renderer& renderer, RenderTexture& target, const RenderBench::Options& o, bool split) {
  FrameTime t;
  UiRenderer* ui = UiRenderer::forCurrentContext();
  const double threadStart = cpuMs(CLOCK_THREAD_CPUTIME_ID), processStart = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
  const WallClock::time_point start = WallClock::now();
  if (ui && !split) ui->drawLayer(world, o.width, o.height);
  if (Camera* camera = RenderScene::of(world).mainCamera())
    renderer.renderCamera(world, *camera, &target, o.width, o.height);
  t.world = renderer.stats();
  if (split) glFinish();
  const WallClock::time_point worldDone = WallClock::now();
  if (ui && split) ui->drawLayer(world, o.width, o.height);
  if (ui && target.bind()) {
    ui->compositeLayer(world, o.width, o.height);
    target.resolve();
  }
  glFinish();
  const WallClock::time_point end = WallClock::now();
  t.total = std::chrono::duration<double, std::milli>(end - start).count();
  t.interface = std::chrono::duration<double, std::milli>(end - worldDone).count();
  t.mainThreadCpu = cpuMs(CLOCK_THREAD_CPUTIME_ID) - threadStart;
  t.otherThreadsCpu = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - processStart - t.mainThreadCpu;
  return t;
}

void summarise(std::vector<double> ms, double* median, double* p99) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  *median = ms[ms.size() / 2];
  *p99 = ms[std::min(ms.size() - 1, static_cast<size_t>(static_cast<double>(ms.size()) * 0.99))];
}

}  // namespace

bool RenderBench::measure(const AutoplayOptions& play, const Options& o, Result* result, std::string* error) {
  AutoplayOptions options = play;
  options.levels = 1;
  Autoplay game(options);
  if (!game.boot(error)) return false;
  Renderer* renderer = screenshotRenderer();
  if (!renderer) {
    if (error) *error = "no GL context could be made for drawing (see the log)";
    return false;
  }
  renderer->shadowsAFrameBehind = true;  // as a window draws
  renderer->keepStillField = true;
  RenderTexture target(o.width, o.height, 1);
  if (!target.bind()) {
    if (error) *error = "the off-screen picture could not be made";
    return false;
  }

  // Play until the field is full (or fullest), then time a drawn frame after each frame of play.
  // The frame of play itself (every behaviour, physics, navigation) is timed from the end of one
  // call here to the start of the next, so a whole frame is what a player waits for: play and
  // drawing together.
  std::vector<double> full, whole, interface, mainCpu, otherCpu;
  const double start = game.world().clock().time;
  bool measuring = false, measured = false;
  int drawn = 0, warming = 0;
  WallClock::time_point playStart = WallClock::now();
  game.afterFrame = [&](World& world) {
    if (measured) return;  // the battle may take a few frames to wind down
    const double playMs = std::chrono::duration<double, std::milli>(WallClock::now() - playStart).count();
    const int units = HeldField::liveUnits(world);
    if (!measuring) {
      if (world.clock().time - start < o.warmSeconds) return;
      HeldField::topUp(world, units, o.targetUnits);
      measuring = true;
      playStart = WallClock::now();
      return;  // the newcomers take one frame of play before they are drawn
    }
    HeldField::holdTurret();
    // The first frames after the fill are drawn untimed: they pay once for uploading the
    // newcomers and for the driver's first build of its pipelines for them.
    if (warming < o.warmFrames) {
      ++warming;
      drawFrame(world, *renderer, target, o, false);
      HeldField::topUp(world, units, o.targetUnits);
      playStart = WallClock::now();
      return;
    }
    // Whole frames and split frames take turns, so both see the same moments of the battle.
    const bool split = (drawn++ % 2) == 1;
    const FrameTime t = drawFrame(world, *renderer, target, o, split);
    (split ? interface : full).push_back(split ? t.interface : t.total);
    if (!split) {
      whole.push_back(playMs + t.total);
      mainCpu.push_back(t.mainThreadCpu);
      otherCpu.push_back(t.otherThreadsCpu);
    }
    result->liveUnits = drawn == 1 ? units : std::min(result->liveUnits, units);
    if (!split && static_cast<int>(full.size()) == o.frames / 2) {  // the frame shown for the figures
      result->drawCalls = t.world.drawCalls;
      result->meshInstances = t.world.meshInstances;
      result->triangles = t.world.triangles;
      result->shadowTriangles = t.world.shadowTriangles;
      if (!o.picture.empty()) target.readPixels().savePng(o.picture);
    }
    // The fallen are replaced, as if the waves kept coming, so every timed frame holds the
    // fullest field; the newcomers get their frame of play before they are drawn.
    HeldField::topUp(world, units, o.targetUnits);
    if (static_cast<int>(full.size()) >= o.frames && static_cast<int>(interface.size()) >= o.frames) {
      // The same view with the field emptied: every unit but the turret is put away.
      std::vector<double> empty;
      HeldField::clear(world);
      for (int i = 0; i < o.frames; ++i) empty.push_back(drawFrame(world, *renderer, target, o, false).total);
      summarise(empty, &result->emptyMedianMs, &result->emptyP99Ms);
      game.stopRequested = true;
      measured = true;
    }
    playStart = WallClock::now();
  };
  game.playLevel();
  game.afterFrame = nullptr;
  renderer->shadowsAFrameBehind = false;  // the shared renderer draws single pictures again
  renderer->keepStillField = false;
  if (full.empty()) {
    if (error) *error = "the battle ended before its field filled";
    return false;
  }
  summarise(full, &result->medianMs, &result->p99Ms);
  summarise(whole, &result->wholeMedianMs, &result->wholeP99Ms);
  double unused = 0;
  summarise(interface, &result->interfaceMedianMs, &unused);
  summarise(mainCpu, &result->mainThreadCpuMs, &unused);
  summarise(otherCpu, &result->otherThreadsCpuMs, &unused);
  result->peakResidentKiB = peakResident();
  return true;
}

int RenderBench::run(const AutoplayOptions& play, const Options& o, std::FILE* out) {
  Result r;
  std::string error;
  if (!measure(play, o, &r, &error)) {
    std::fprintf(stderr, "lanehold: the render benchmark could not run: %s\n", error.c_str());
    return error.find("GL") != std::string::npos || error.find("picture") != std::string::npos ? 1 : 2;
  }
  std::fprintf(out, "render bench: %dx%d, %d or more live units, %d draw calls of %d mesh parts, %lld triangles (+ %lld in the shadow pass)\n",
               o.width, o.height, r.liveUnits, r.drawCalls, r.meshInstances, r.triangles, r.shadowTriangles);
  std::fprintf(out, "  full field, drawing: median %6.2f ms (%5.1f fps), 99th percentile %6.2f ms\n", r.medianMs,
               r.medianMs > 0 ? 1000.0 / r.medianMs : 0.0, r.p99Ms);
  std::fprintf(out, "  whole frame (play + drawing): median %6.2f ms (%5.1f fps), 99th percentile %6.2f ms\n",
               r.wholeMedianMs, r.wholeMedianMs > 0 ? 1000.0 / r.wholeMedianMs : 0.0, r.wholeP99Ms);
  std::fprintf(out, "  empty field: median %6.2f ms (%5.1f fps), 99th percentile %6.2f ms\n", r.emptyMedianMs,
               r.emptyMedianMs > 0 ? 1000.0 / r.emptyMedianMs : 0.0, r.emptyP99Ms);
  std::fprintf(out, "  of it the interface: median %6.2f ms\n", r.interfaceMedianMs);
  std::fprintf(out, "  processor time per full frame (median): %.2f ms on the main thread, %.2f ms on the driver's threads\n",
               r.mainThreadCpuMs, r.otherThreadsCpuMs);
  std::fprintf(out, "  full / empty (median): %.2f\n", r.emptyMedianMs > 0 ? r.medianMs / r.emptyMedianMs : 0.0);
  std::fprintf(out, "  peak resident memory: %.1f MB\n", static_cast<double>(r.peakResidentKiB) / 1024.0);
  return 0;
}

}  // namespace lh
