/*
 * Drives a World by hand, frame by frame, to pin down how frame time becomes clock time, fixed
 * steps and resumed coroutines. Small components count or log what happens to them; a test starts
 * their routines, steps the world by a chosen frame length and compares the count or log. Scaled
 * time gives 50 fixed steps per second and stops at a time scale of 0, while unscaled time goes
 * on. Stopping, disabling, deactivating or destroying an owner ends its routines, and the world's
 * routine count shows whether one was left behind.
 */
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace lh {
namespace {

class StepCounter : public Component {
 public:
  int steps = 0;
  void fixedUpdate() override { ++steps; }
};

struct ScaleCase {
  float timeScale;
  int frames;
  int expectedSteps;
};

class FixedStepTest : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(FixedStepTest, StepsFollowTheTimeScale) {
  World world;
  auto* c = world.createObject("c")->addComponent<StepCounter>();
  world.clock().timeScale = GetParam().timeScale;
  for (int i = 0; i < GetParam().frames; ++i) world.step(1.0f / 60.0f);
  EXPECT_EQ(c->steps, GetParam().expectedSteps);
}

// 60 frames of 1/60 s = 1 s = 50 steps at 1x, 100 at 2x, none while paused.
INSTANTIATE_TEST_SUITE_P(Scales, FixedStepTest,
                         ::testing::Values(ScaleCase{0, 60, 0}, ScaleCase{1, 60, 50}, ScaleCase{2, 60, 100},
                                           ScaleCase{1.5f, 60, 75}));

// A 5 s frame advances scaled time by just 1/3 s, while the unscaled delta keeps the full 5 s. The
// paused 1 s frame then adds nothing to scaled time and brings unscaled time to 5 + 1 = 6.
TEST(ClockTest, LongFrameIsClampedButRealTimeIsNot) {
  World world;
  world.step(5.0f);
  EXPECT_FLOAT_EQ(world.clock().deltaTime, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(world.clock().unscaledDeltaTime, 5.0f);
  EXPECT_NEAR(world.clock().time, 1.0 / 3.0, 1e-6);
  world.clock().timeScale = 0;
  world.step(1.0f);
  EXPECT_EQ(world.clock().deltaTime, 0);
  EXPECT_NEAR(world.clock().unscaledTime, 6.0, 1e-6);
}

// --- routines ------------------------------------------------------------------------------

class Runner : public Component {
 public:
  std::vector<std::string> log;
  Routine Waits() {
    log.push_back("begin");
    co_await NextFrame();
    log.push_back("frame");
    co_await Seconds(1);
    log.push_back("seconds");
    co_await RealSeconds(1);
    log.push_back("real");
    co_await NextPhysicsStep();
    log.push_back("physics");
    co_await Until([this] { return flag; });
    log.push_back("until");
    // The outer routine continues once Inner has run to its end, which is why "inner" comes before
    // "end" in the log.
    co_await Inner();
    log.push_back("end");
  }
  Routine Inner() {
    co_await Seconds(0.5f);
    log.push_back("inner");
  }
  bool flag = false;
};

TEST(RoutineTest, EachWaitResumesAtItsTime) {
  World world;
  auto* r = world.createObject("r")->addComponent<Runner>();
  r->startRoutine(r->Waits());
  EXPECT_EQ(r->log.back(), "begin");  // runs at once up to its first wait
  world.step(0.1f);
  EXPECT_EQ(r->log.back(), "frame");
  world.clock().timeScale = 0;  // scaled seconds freeze
  world.stepFrames(100, 0.1f);
  EXPECT_EQ(r->log.back(), "frame");
  world.clock().timeScale = 1;
  // The ten paused seconds counted for nothing, so nine frames of 0.1 s make 0.9 s of the wait and
  // the tenth, below, completes it.
  world.stepFrames(9, 0.1f);
  EXPECT_EQ(r->log.back(), "frame");
  world.step(0.1f);
  EXPECT_EQ(r->log.back(), "seconds");
  world.clock().timeScale = 0;  // real seconds do not freeze
  world.stepFrames(10, 0.1f);
  EXPECT_EQ(r->log.back(), "real");
  world.step(0.1f);
  EXPECT_EQ(r->log.back(), "real");  // no physics while paused
  world.clock().timeScale = 1;
  world.step(0.02f);
  EXPECT_EQ(r->log.back(), "physics");
  world.stepFrames(3);
  EXPECT_EQ(r->log.back(), "physics");
  r->flag = true;
  world.step();
  EXPECT_EQ(r->log.back(), "until");
  world.stepSeconds(0.6f);
  EXPECT_EQ(r->log, (std::vector<std::string>{"begin", "frame", "seconds", "real", "physics", "until", "inner",
                                               "end"}));
  EXPECT_EQ(world.routines().count(), 0u);
}

class Looper : public Component {
 public:
  int ticks = 0;
  Routine Loop() {
    for (;;) {
      co_await NextFrame();
      ++ticks;
    }
  }
};

TEST(RoutineTest, StopsWithHandleDisableDeactivateAndDestroy) {
  World world;
  GameObject* go = world.createObject("g");
  auto* l = go->addComponent<Looper>();
  // Runs one way of stopping against a fresh loop: the first frame must tick once, and the three
  // after the stop must add nothing. Enabling and activating again at the end matters because an
  // inactive owner cannot start the next case's routine.
  auto check = [&](auto&& stopper) {
    int before = l->ticks;
    RoutineHandle h = l->startRoutine(l->Loop());
    world.step();
    EXPECT_EQ(l->ticks, before + 1);
    stopper(h);
    world.stepFrames(3);
    EXPECT_EQ(l->ticks, before + 1);
    EXPECT_FALSE(world.routines().isRunning(h));
    l->setEnabled(true);
    go->setActive(true);
  };
  check([&](RoutineHandle& h) { l->stopRoutine(h); });
  check([&](RoutineHandle&) { l->setEnabled(false); });
  check([&](RoutineHandle&) { go->setActive(false); });
  check([&](RoutineHandle&) { l->stopAllRoutines(); });
  RoutineHandle h = l->startRoutine(l->Loop());
  world.destroy(go);
  // No frame has passed since destroy, so the routine must already be gone when destroy returns.
  EXPECT_FALSE(world.routines().isRunning(h));
  EXPECT_EQ(world.routines().count(), 0u);
}

// Each component stops only its own routines, in whatever order the components go, even when
// ending a routine ends another of the same component from its frame's destructor.
TEST(RoutineTest, EachComponentStopsOnlyItsOwnRoutines) {
  struct StopsOnEnd {  // a local of a routine that, when its frame goes, stops `other`
    Component* owner;
    RoutineHandle* other;
    ~StopsOnEnd() { owner->stopRoutine(*other); }
  };
  struct Chained : Looper {
    RoutineHandle second;
    Routine Guarded() {
      // The loop has no exit, so this destructor runs when the suspended frame is destroyed, that
      // is, in the middle of stopping the component's routines. It then stops `second`, which may
      // be gone already or still be waiting its turn.
      StopsOnEnd guard{this, &second};
      for (;;) {
        co_await NextFrame();
        ++ticks;
      }
    }
  };
  World world;
  GameObject* go = world.createObject("g");
  std::vector<Looper*> loopers;
  for (int i = 0; i < 4; ++i) {
    auto* l = go->addComponent<Looper>();
    for (int k = 0; k < 3; ++k) (void)l->startRoutine(l->Loop());
    loopers.push_back(l);
  }
  auto* chained = go->addComponent<Chained>();
  chained->second = chained->startRoutine(chained->Loop());
  (void)chained->startRoutine(chained->Guarded());
  (void)chained->startRoutine(chained->Loop());
  world.step();
  for (Looper* l : loopers) EXPECT_EQ(l->ticks, 3);
  EXPECT_EQ(world.routines().count(), 15u);

  // Stopping 2, then 0, then 3, with a frame after each, leaves looper 1 to run all four frames: 4
  // x 3 = 12 ticks. Looper 3 gets three frames (9), looper 0 two (6) and looper 2 one (3). Of the
  // 4 x 3 + 3 = 15 routines 9 are gone, leaving 3 of looper 1 and 3 of `chained`.
  for (int stopped : {2, 0, 3}) {
    loopers[static_cast<size_t>(stopped)]->setEnabled(false);
    world.step();
  }
  EXPECT_EQ(loopers[0]->ticks, 6);  // ran one more frame before it was stopped
  EXPECT_EQ(loopers[1]->ticks, 12);
  EXPECT_EQ(loopers[2]->ticks, 3);
  EXPECT_EQ(loopers[3]->ticks, 9);
  EXPECT_EQ(world.routines().count(), 6u);

  chained->stopAllRoutines();
  EXPECT_EQ(world.routines().count(), 3u);
  world.step();
  EXPECT_EQ(loopers[1]->ticks, 15);
}

TEST(RoutineTest, InactiveComponentCannotStartARoutine) {
  World world;
  GameObject* go = world.createObject("g");
  auto* l = go->addComponent<Looper>();
  go->setActive(false);
  RoutineHandle h = l->startRoutine(l->Loop());
  EXPECT_TRUE(h.isNull());
}

class SelfStopper : public Component {
 public:
  int after = 0;
  Routine Run() {
    co_await NextFrame();
    gameObject().setActive(false);  // stops this very routine
    ++after;                        // still runs to the next wait
    co_await NextFrame();
    ++after;
  }
};

TEST(RoutineTest, RoutineThatDeactivatesItsOwnerEndsSafely) {
  World world;
  auto* s = world.createObject("s")->addComponent<SelfStopper>();
  s->startRoutine(s->Run());
  // The first frame deactivates the owner and still counts `after` to 1. A coroutine can be
  // destroyed only while it is suspended, so it ends at its next wait and the second increment is
  // never reached.
  world.stepFrames(4);
  EXPECT_EQ(s->after, 1);
  EXPECT_EQ(world.routines().count(), 0u);
}

TEST(RoutineTest, InvokeCallsOnceAfterScaledDelay) {
  World world;
  auto* c = world.createObject("c")->addComponent<StepCounter>();
  int called = 0;
  c->invoke([&called] { ++called; }, 0.5f);
  world.stepSeconds(0.45f);
  EXPECT_EQ(called, 0);
  world.stepSeconds(0.1f);
  EXPECT_EQ(called, 1);
  world.stepSeconds(1);
  EXPECT_EQ(called, 1);
}

// Routines that came due together continue in the order they were started, whatever slots
// earlier routines (a menu's, a shop's) left free: a battle plays alike after any of them.
class Noter : public Component {
 public:
  std::vector<std::string> log;
  Routine Forever() { co_await Until([] { return false; }); }
  // The name is taken by value so that it lives in the coroutine frame; a reference to the
  // caller's temporary string would dangle after the first wait.
  Routine Note(std::string name, int wait) {
    if (wait == 0) co_await NextFrame();
    if (wait == 1) co_await Seconds(0.1f);
    if (wait == 2) co_await NextPhysicsStep();
    log.push_back(name);
  }
};

TEST(RoutineTest, RoutinesDueTogetherContinueInTheOrderTheyStarted) {
  const std::pair<const char*, int> waits[] = {{"next frame", 0}, {"seconds", 1}, {"physics step", 2}};
  for (const auto& [what, wait] : waits) {
    World world;
    auto* c = world.createObject("c")->addComponent<Noter>();
    // Earlier routines ended in the order they started, leaving their slots free.
    std::vector<RoutineHandle> earlier;
    for (int i = 0; i < 6; ++i) earlier.push_back(c->startRoutine(c->Forever()));
    world.step();
    // Six freed slots are more than the four new routines need, so these may land in slots in an
    // order unlike their start order; the log must not show it.
    for (RoutineHandle& h : earlier) c->stopRoutine(h);
    for (const char* name : {"a", "b", "c", "d"}) c->startRoutine(c->Note(name, wait));
    world.stepFrames(10);
    EXPECT_EQ(c->log, (std::vector<std::string>{"a", "b", "c", "d"})) << what;
  }
}

}  // namespace
}  // namespace lh

namespace lh {
namespace {

TEST(RoutineTest, SecondsEndOnTheFrameThatReachesThemDespiteFloatFrameTimes) {
  World world;
  auto* c = world.createObject("c")->addComponent<StepCounter>();
  int called = 0;
  // In float, five times 0.02 comes to about 0.099999998, just under 0.1, so a bare comparison of
  // the sum would fire a frame late.
  c->invoke([&called] { ++called; }, 0.1f);
  world.stepFrames(4, 0.02f);
  EXPECT_EQ(called, 0);
  world.step(0.02f);  // the fifth frame of 0.02 s reaches 0.1 s
  EXPECT_EQ(called, 1);
}

}  // namespace
}  // namespace lh
