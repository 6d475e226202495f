/*
 * Starts tweens on a world that is stepped by hand, then reads back transforms, plain fields and
 * callback counts at known times. Tests chain their options onto the returned Tween before the
 * first step and keep the handle where they must steer or query it later. Time moves only through
 * play() or world.step(), mostly in frames of 0.125 s, so expected values can be worked out on
 * paper. gtest builds a new fixture for each test, so t starts at its defaults every time.
 */
#include "engine/core/Log.h"
#include "tests/engine/tween/TweenFixture.h"

#include <glm/gtc/epsilon.hpp>

#include <functional>
#include <string>
#include <vector>

namespace lh {
namespace {

// Every component must be within eps, so one wrong axis fails the whole comparison.
bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) { return glm::all(glm::epsilonEqual(a, b, eps)); }
// Same orientation (q and -q are one rotation).
bool sameRotation(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1 - 1e-5f; }

using TweenValues = TweenFixture;

// One row per kind of target: start it linear over 1 s, then check half-way and the end.
TEST_F(TweenValues, EveryTargetReachesItsEndValueAndPassesHalfWay) {
  // Plain fields for the rows that tween something other than a Transform. Value and count rise
  // from 0, while the colour starts as opaque black so that its alpha has somewhere to fall.
  struct Probe {
    float value = 0;
    int count = 0;
    glm::vec4 colour{0, 0, 0, 1};
  };
  // start receives the object's id because the getter/setter and field tweens need an owner to be
  // tied to. check runs twice, with atEnd false after 0.5 s and true after 1 s.
  struct Case {
    std::string name;
    std::function<Tween(Transform&, Probe&, EntityId)> start;
    std::function<bool(const Transform&, const Probe&, bool atEnd)> check;
  };
  const std::vector<Case> cases = {
      {"move", [](Transform& t, Probe&, EntityId) { return tweens::move(t, {4, 2, -2}, 1); },
       [](const Transform& t, const Probe&, bool end) { return near(t.position(), end ? glm::vec3(4, 2, -2) : glm::vec3(2, 1, -1)); }},
      {"moveY keeps x and z",
       [](Transform& t, Probe&, EntityId) {
         // x and z begin away from zero, so a move that wrote the whole vector instead of y alone
         // would show up.
         t.setPosition({3, 0, 5});
         return tweens::moveY(t, 2, 1);
       },
       [](const Transform& t, const Probe&, bool end) { return near(t.position(), {3, end ? 2 : 1, 5}); }},
      {"localMove under a moved parent",
       [](Transform& t, Probe&, EntityId) {
         // The child keeps its local zero under the new parent, so its world x becomes 10.
         // Half-way it is at local (0, 0, 2) and world (10, 0, 2), which tells a local move from a
         // world one.
         GameObject* parent = t.gameObject().world().createObject("Parent");
         parent->transform().setPosition({10, 0, 0});
         t.setParent(&parent->transform(), false);
         return tweens::localMove(t, {0, 0, 4}, 1);
       },
       [](const Transform& t, const Probe&, bool end) {
         return near(t.localPosition(), {0, 0, end ? 4.0f : 2.0f}) && near(t.position(), {10, 0, end ? 4.0f : 2.0f});
       }},
      {"uniform scale", [](Transform& t, Probe&, EntityId) { return tweens::scale(t, 3.0f, 1); },
       [](const Transform& t, const Probe&, bool end) { return near(t.localScale(), glm::vec3(end ? 3.0f : 2.0f)); }},
      {"rotation, shortest way",
       [](Transform& t, Probe&, EntityId) { return tweens::rotate(t, {0, 90, 0}, 1); },
       [](const Transform& t, const Probe&, bool end) {
         return sameRotation(t.rotation(), Transform::fromEuler({0, end ? 90.0f : 45.0f, 0}));
       }},
      {"rotation beyond 360: three quarters of a turn in 1 s passes 135 at half time",
       [](Transform& t, Probe&, EntityId) { return tweens::localRotate(t, {0, 0, 270}, 1, RotateMode::Beyond360); },
       [](const Transform& t, const Probe&, bool end) {
         // Only the half-way check tells the two modes apart: the short way to 270 is -90, which
         // passes -45 instead of 135, yet both ways finish in the same orientation.
         return sameRotation(t.localRotation(), Transform::fromEuler({0, 0, end ? 270.0f : 135.0f}));
       }},
      {"quaternion", [](Transform& t, Probe&, EntityId) { return tweens::rotateQuaternion(t, Transform::fromEuler({0, 0, 60}), 1); },
       [](const Transform& t, const Probe&, bool end) {
         return sameRotation(t.rotation(), Transform::fromEuler({0, 0, end ? 60.0f : 30.0f}));
       }},
      {"float by getter and setter",
       [](Transform&, Probe& p, EntityId owner) {
         return tweens::to<float>(owner, [&p] { return p.value; }, [&p](float v) { p.value = v; }, 10.0f, 1);
       },
       [](const Transform&, const Probe& p, bool end) { return std::abs(p.value - (end ? 10.0f : 5.0f)) < 1e-4f; }},
      {"integer counts in whole numbers",
       [](Transform&, Probe& p, EntityId owner) {
         return tweens::to<int>(owner, [&p] { return p.count; }, [&p](int v) { p.count = v; }, 7, 1);
       },
       [](const Transform&, const Probe& p, bool end) { return p.count == (end ? 7 : 4); }},  // 3.5 rounds up
      {"colour field in place",
       [](Transform&, Probe& p, EntityId owner) { return tweens::to(owner, &p.colour, glm::vec4(1, 0.5f, 0, 0), 1); },
       [](const Transform&, const Probe& p, bool end) {
         // Alpha falls from 1 to 0 while red and green rise from 0, so all channels meet their
         // midpoints together: (0.5, 0.25, 0, 0.5).
         return glm::all(glm::epsilonEqual(p.colour, end ? glm::vec4(1, 0.5f, 0, 0) : glm::vec4(0.5f, 0.25f, 0, 0.5f), 1e-4f));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* o = world.createObject(c.name);
    // The row's lambdas and field pointer refer into this probe, so its tween has to be over
    // before the loop body ends.
    Probe probe;
    // Linear replaces the default curve. With OutQuad the move to x = 4 would already stand at 3
    // after half the time, not 2.
    Tween tw = c.start(o->transform(), probe, o->id()).ease(Ease::Linear);
    play(0.5f);
    EXPECT_TRUE(c.check(o->transform(), probe, false)) << "half-way";
    EXPECT_TRUE(tw.isActive());
    play(0.5f);
    EXPECT_TRUE(c.check(o->transform(), probe, true)) << "end";
    EXPECT_FALSE(tw.isActive());
  }
}

// At half time OutQuad gives 1 - 0.5 * 0.5 = 0.75. OutBack gives 1 - 2.70158 / 8 + 1.70158 / 4 =
// 1.0877, already beyond its end value of 1.
TEST_F(TweenValues, DefaultEaseIsOutQuadAndOutBackOvershoots) {
  tweens::moveX(t, 1, 1);
  GameObject* other = world.createObject("Other");
  tweens::moveX(other->transform(), 1, 1).ease(Ease::OutBack);
  play(0.5f);
  EXPECT_NEAR(x(), 0.75f, 1e-5f);
  EXPECT_NEAR(other->transform().position().x, 1.0876975f, 1e-4f);
}

TEST_F(TweenValues, RelativeAndFromValues) {
  t.setPosition({1, 0, 0});
  GameObject* b = world.createObject("B");
  GameObject* c = world.createObject("C");
  tweens::moveX(t, 2, 1).relative().ease(Ease::Linear);                          // 1 -> 3
  // A bare from() swaps the ends: the given 0 becomes the start and the scale the object has now,
  // 1, becomes the end.
  tweens::scale(b->transform(), 0.0f, 1).from().ease(Ease::Linear);              // 0 -> 1 (its own scale)
  // With an explicit start the end stays 8. The start is a whole vector even though only x moves.
  tweens::moveX(c->transform(), 8, 1).from(glm::vec3(4, 0, 0)).delay(0.5f).ease(Ease::Linear);  // 4 -> 8
  world.step(0.125f);
  // From-values show on the first frame, even while the delay runs.
  EXPECT_NEAR(c->transform().position().x, 4, 1e-5f);
  EXPECT_NEAR(b->transform().localScale().x, 0.125f, 1e-5f);
  // One second has now passed in all. The delayed move spent 0.5 s waiting and is half-way through
  // its pass: 4 + 4 * 0.5 = 6.
  play(0.875f);
  EXPECT_NEAR(x(), 3, 1e-5f);
  EXPECT_NEAR(b->transform().localScale().x, 1, 1e-5f);
  EXPECT_NEAR(c->transform().position().x, 6, 1e-5f);
  play(0.5f);
  EXPECT_NEAR(c->transform().position().x, 8, 1e-5f);
}

TEST_F(TweenValues, DelayHoldsTheStartAndTheStartCallback) {
  int started = 0;
  tweens::moveX(t, 1, 1).delay(0.5f).ease(Ease::Linear).onStart([&] { ++started; });
  play(0.375f);
  EXPECT_EQ(x(), 0);
  EXPECT_EQ(started, 0);
  // 0.75 s in all, less the 0.5 s delay, leaves a quarter of the move. onStart belongs to the end
  // of the delay, not to the creation of the tween.
  play(0.375f);
  EXPECT_NEAR(x(), 0.25f, 1e-5f);
  EXPECT_EQ(started, 1);
  play(0.75f);
  EXPECT_NEAR(x(), 1, 1e-5f);
  EXPECT_EQ(started, 1);
}

TEST_F(TweenValues, LoopsRestartYoyoIncrementalAndForever) {
  // at is the time played, x the position expected then, and active whether the tween still runs.
  struct Case {
    int loops;
    LoopType type;
    float at;
    float x;
    bool active;
  };
  // Yoyo at 1.25 is a quarter into the way back, so x = 0.75; an even number of passes ends at the
  // start, an odd one at the target. Incremental adds each finished pass: 2.5 is two whole passes
  // plus half of the third. At 10.25 an endless yoyo has finished ten passes, so it is moving
  // forward again.
  const Case cases[] = {
      {3, LoopType::Restart, 1.25f, 0.25f, true},   {3, LoopType::Restart, 2.5f, 0.5f, true},
      {3, LoopType::Restart, 3.0f, 1.0f, false},    {2, LoopType::Yoyo, 1.25f, 0.75f, true},
      {2, LoopType::Yoyo, 2.0f, 0.0f, false},       {3, LoopType::Yoyo, 3.0f, 1.0f, false},
      {3, LoopType::Incremental, 2.5f, 2.5f, true}, {3, LoopType::Incremental, 3.0f, 3.0f, false},
      {-1, LoopType::Yoyo, 10.25f, 0.25f, true},    {-1, LoopType::Restart, 10.25f, 0.25f, true},
      {0, LoopType::Restart, 1.0f, 1.0f, false},  // no loops at all still plays once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.loops << " " << enumName(c.type) << " at " << c.at);
    GameObject* o = world.createObject("Looper");
    int steps = 0, completes = 0;
    Tween tw = tweens::moveX(o->transform(), 1, 1).ease(Ease::Linear).loops(c.loops, c.type);
    tw.onStepComplete([&] { ++steps; }).onComplete([&] { ++completes; });
    play(c.at);
    EXPECT_NEAR(o->transform().position().x, c.x, 1e-4f);
    EXPECT_EQ(tw.isActive(), c.active);
    // The cast drops the part of a pass still running: 10.25 gives 10. The last pass counts as a
    // step too, so 3.0 gives 3 steps and one completion.
    EXPECT_EQ(steps, static_cast<int>(c.at));  // one per finished pass
    EXPECT_EQ(completes, c.active ? 0 : 1);
    // Ends the endless rows here, since their callbacks refer to steps and completes, which go out
    // of scope.
    world.destroy(o);
  }
}

TEST_F(TweenValues, ScaledTweensFollowTheTimeScaleRealTimeOnesDoNot) {
  GameObject* menu = world.createObject("Menu");
  Tween scaled = tweens::moveX(t, 1, 1).ease(Ease::Linear);
  Tween real = tweens::moveX(menu->transform(), 1, 1).ease(Ease::Linear).realTime();
  world.clock().timeScale = 0;
  play(0.5f);
  EXPECT_EQ(x(), 0);
  EXPECT_NEAR(menu->transform().position().x, 0.5f, 1e-5f);
  // 0.25 real seconds at double speed are 0.5 scaled ones, so the scaled tween catches up from 0
  // to 0.5 while the real-time one goes from 0.5 to 0.75. The next 0.25 s finishes both.
  world.clock().timeScale = 2;
  play(0.25f);
  EXPECT_NEAR(x(), 0.5f, 1e-5f);
  EXPECT_NEAR(menu->transform().position().x, 0.75f, 1e-5f);
  play(0.25f);
  EXPECT_FALSE(scaled.isActive());
  EXPECT_FALSE(real.isActive());
}

TEST_F(TweenValues, CallbacksRunInOrderAndMayChainOrKillTheirOwnTween) {
  std::vector<std::string> calls;
  Tween first = tweens::moveX(t, 1, 0.25f).onStart([&] { calls.push_back("start"); }).onUpdate([&] {
    calls.push_back("update");
  });
  first.onComplete([&] {
    calls.push_back("complete");
    // A shrink after the move, started from the callback: it plays from the next frame.
    tweens::scale(t, 0.0f, 0.25f).onComplete([&] { calls.push_back("shrunk"); });
  });
  // Two frames of 0.125 s: the start comes before the first update, and the last frame still sends
  // its update before the completion.
  play(0.25f);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "update", "complete"}));
  play(0.25f);
  EXPECT_EQ(calls.back(), "shrunk");
  EXPECT_NEAR(t.localScale().x, 0, 1e-6f);

  // Killing itself from its own update is safe; nothing more is written.
  Tween self;
  int updates = 0;
  // self is declared beforehand so that the callback can capture it, and it holds the new handle
  // before the first step runs that callback.
  self = tweens::moveX(t, 5, 1).onUpdate([&] {
    ++updates;
    self.kill();
  });
  play(0.5f);
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(self.isActive());
  EXPECT_EQ(system().activeCount(), 0u);
}

TEST_F(TweenValues, PausedTweensHoldAndCompleteJumpsToTheEnd) {
  int done = 0;
  Tween tw = tweens::moveX(t, 1, 1).ease(Ease::Linear).onComplete([&] { ++done; });
  play(0.25f);
  tw.pause();
  play(0.5f);
  EXPECT_NEAR(x(), 0.25f, 1e-5f);
  EXPECT_FALSE(tw.isPlaying());
  tw.play();
  play(0.25f);
  EXPECT_NEAR(x(), 0.5f, 1e-5f);
  // Takes effect at once, with no step in between: the end value is written and onComplete has run
  // by the time the call returns.
  tw.complete();
  EXPECT_EQ(x(), 1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(tw.isActive());

  // An endless pulse completes at the end of a forward pass.
  Tween pulse = tweens::scale(t, 2.0f, 1).loops(-1, LoopType::Yoyo);
  // The second pass runs from 2 back towards 1, so completing to the end of the current pass would
  // give 1 instead of 2.
  play(1.5f);  // on the way back
  pulse.complete();
  EXPECT_NEAR(t.localScale().x, 2, 1e-5f);
}

TEST_F(TweenValues, KillingATargetsTweensWithAndWithoutCompleting) {
  GameObject* other = world.createObject("Other");
  int completes = 0;
  // Two tweens on the target and one on a bystander, so the counts show whether a kill stays with
  // its own object.
  auto startAll = [&] {
    tweens::moveX(t, 4, 1).onComplete([&] { ++completes; });
    tweens::scale(t, 2.0f, 1).onComplete([&] { ++completes; });
    tweens::moveX(other->transform(), 4, 1);
  };

  startAll();
  play(0.5f);
  const float xHeld = x();
  EXPECT_EQ(tweens::kill(t), 2);
  EXPECT_FALSE(tweens::isTweening(t));
  EXPECT_TRUE(tweens::isTweening(other->transform()));
  play(0.5f);
  EXPECT_EQ(x(), xHeld);
  EXPECT_EQ(completes, 0);

  // By now the bystander's first move has had its full second and is over. Starting all three
  // again leaves just its second move alive after the kill.
  startAll();
  EXPECT_EQ(tweens::kill(obj->id(), /*complete=*/true), 2);
  EXPECT_EQ(x(), 4);
  EXPECT_EQ(t.localScale(), glm::vec3(2));
  EXPECT_EQ(completes, 2);
  EXPECT_EQ(system().activeCount(), 1u);  // the other object's second move
}

TEST_F(TweenValues, ADestroyedTargetEndsItsTweensSilently) {
  // A tween may write into a component's field and be owned by that component's id; destroying the
  // whole object has to end it as well.
  struct Bar : Component {
    float fill = 1;
  };
  Bar* bar = obj->addComponent<Bar>();
  int calls = 0;
  auto count = [&] { ++calls; };
  Tween move = tweens::moveX(t, 1, 1).onUpdate(count).onComplete(count);
  Tween fill = tweens::to(bar->id(), &bar->fill, 0.0f, 1).onUpdate(count).onComplete(count);
  world.step(0.125f);
  // The step above has already called onUpdate, so the count starts afresh and covers only what
  // happens after the destruction.
  calls = 0;
  const EntityId id = obj->id();
  world.destroy(obj);
  play(1);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(move.isActive());
  EXPECT_FALSE(fill.isActive());
  EXPECT_EQ(system().activeCount(), 0u);
  // Killing with completion reaches nothing either.
  EXPECT_EQ(tweens::kill(id, true), 0);
}

TEST_F(TweenValues, AHandleToAnEndedTweenIsInertEvenWhenItsSlotIsReused) {
  Tween old = tweens::moveX(t, 1, 0.125f);
  world.step(0.125f);
  ASSERT_FALSE(old.isActive());
  Tween fresh = tweens::moveX(t, 5, 1).ease(Ease::Linear);
  ASSERT_EQ(fresh.slot(), old.slot());  // the slot came back
  old.kill();
  // Each of these would disturb the new tween if it got through: the delay alone would hold x at 1
  // during the check below.
  old.ease(Ease::OutBack).delay(3).onComplete([] { FAIL() << "an old handle reached a new tween"; });
  old.complete();
  EXPECT_TRUE(fresh.isActive());
  play(0.5f);
  // The new tween starts where the old one left x, at 1, and is half-way to 5, so x is 3.
  EXPECT_NEAR(x(), 1 + 4 * 0.5f, 1e-4f);
}

// A thousand tweens in all, but no more than 20 alive at once, since each batch ends within its
// single frame. The pool may therefore never need more than 20 slots.
TEST_F(TweenValues, PoolSlotsAreReusedAcrossManyShortTweens) {
  for (int round = 0; round < 50; ++round) {
    for (int i = 0; i < 20; ++i) tweens::moveX(t, float(i), 0.125f);
    world.step(0.125f);
  }
  EXPECT_EQ(system().activeCount(), 0u);
  EXPECT_LE(system().poolSize(), 20u);
}

TEST_F(TweenValues, BadInputIsRefusedWithAMessage) {
  LogCapture log;
  Tween tw = tweens::moveX(t, 1, -2);  // taken as 0: done on the first frame
  tw.delay(-1);
  tweens::to<float>(obj->id(), [] { return 0.0f; }, [](float) {}, 1, 1).from(glm::vec3(1));
  EXPECT_TRUE(log.containsPart("duration must be a finite number of seconds"));
  EXPECT_TRUE(log.containsPart("delay must be a finite number of seconds"));
  EXPECT_TRUE(log.containsPart("from-value of the wrong type"));
  // One frame is enough to reach the end, which also shows that the refused delay did not hold the
  // tween back.
  world.step(0.125f);
  EXPECT_EQ(x(), 1);
}

}  // namespace
}  // namespace lh
