// Engine core benchmarks: the per-frame cost of routines and tweens at battle-plus scale.
// More core benchmarks live beside this file in the same executable (bench_objects.cpp).
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kRoutines = 10000;
constexpr int kTweens = 10000;
constexpr float kFrame = 1.0f / 60.0f;

lh::Routine waitLong() { co_await lh::Seconds(1000); }

// Values tweened through a getter and setter, one per object.
struct Gauge {
  std::vector<float> fill = std::vector<float>(kTweens, 0.0f);
};

// 10,000 routines waiting on scaled seconds (half of them owned by an object, as a
// component's would be) and 10,000 endless tweens: a quarter each of moves, scales,
// rotations and getter/setter floats, each on its own object.
void fillWorld(lh::World& world, Gauge& gauge) {
  std::vector<lh::GameObject*> objects;
  objects.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) objects.push_back(world.createObject("tweened"));
  for (int i = 0; i < kRoutines; ++i)
    world.routines().start(waitLong(), i % 2 == 0 ? objects[i % kTweens]->id() : lh::EntityId{});
  for (int i = 0; i < kTweens; ++i) {
    lh::Transform& t = objects[i]->transform();
    const float d = 0.5f + 0.001f * float(i % 500);
    lh::Tween tw;
    switch (i % 4) {
      case 0: tw = lh::tweens::move(t, {float(i % 7), 1, 2}, d); break;
      case 1: tw = lh::tweens::scale(t, 1.5f, d).ease(lh::Ease::OutBack); break;
      case 2: tw = lh::tweens::rotate(t, {0, 90, 0}, d); break;
      default: {
        float* f = &gauge.fill[i];
        tw = lh::tweens::to<float>(objects[i]->id(), [f] { return *f; }, [f](float v) { *f = v; }, 1.0f, d);
      }
    }
    tw.loops(-1, lh::LoopType::Yoyo);
  }
  world.stepFrames(3, kFrame);  // every tween has captured its start and every routine waits
}

// The whole frame: routines checked, tweens advanced and written to their targets.
void BM_FrameWith10kWaitingRoutinesAnd10kTweens(benchmark::State& state) {
  lh::World world;
  Gauge gauge;
  fillWorld(world, gauge);
  for (auto _ : state) world.frame(kFrame);
  state.counters["routines"] = double(world.routines().count());
  state.counters["tweens"] = double(world.system<lh::TweenSystem>().activeCount());
}
BENCHMARK(BM_FrameWith10kWaitingRoutinesAnd10kTweens)->Unit(benchmark::kMicrosecond);

// The tween phase alone, for the share of the frame above.
void BM_TweenPhase10kTweens(benchmark::State& state) {
  lh::World world;
  Gauge gauge;
  fillWorld(world, gauge);
  auto& tweens = world.system<lh::TweenSystem>();
  for (auto _ : state) tweens.advance(kFrame, kFrame);
  state.counters["tweens"] = double(tweens.activeCount());
}
BENCHMARK(BM_TweenPhase10kTweens)->Unit(benchmark::kMicrosecond);

// The routine phase alone: 10,000 routines whose wait has not ended.
void BM_RoutinePhase10kWaiting(benchmark::State& state) {
  lh::World world;
  Gauge gauge;
  fillWorld(world, gauge);
  for (auto _ : state) world.routines().runFrame();
  state.counters["routines"] = double(world.routines().count());
}
BENCHMARK(BM_RoutinePhase10kWaiting)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
