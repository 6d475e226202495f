/*
 * Builds sequences of tweens, advances time by set amounts and checks positions, scales and
 * callbacks against the timeline worked out by hand. Parts are laid out first, by appending,
 * joining, inserting or prepending, and the sequence then drives them as a single active tween.
 * Settings, loops, kills and destroyed targets therefore act on the sequence as a whole. Most
 * waits are sums of powers of two, which floats hold exactly, so a callback due at 1.5 s can be
 * expected on that very step.
 */
#include "engine/core/Log.h"
#include "tests/engine/tween/TweenFixture.h"

#include <string>
#include <vector>

namespace lh {
namespace {

using Sequences = TweenFixture;

// 0.0-1.0 move x 0->1 alongside scale 1->2; 1.0-1.5 nothing; 1.5 a callback; 1.5-2.5 move x 1->3.
TEST_F(Sequences, AppendJoinIntervalAndCallbackLayOutOneTimeline) {
  std::vector<std::string> calls;
  Sequence seq = tweens::sequence();
  seq.append(tweens::moveX(t, 1, 1).ease(Ease::Linear).onComplete([&] { calls.push_back("first move"); }))
      .join(tweens::scale(t, 2.0f, 1).ease(Ease::Linear))
      .appendInterval(0.5f)
      .appendCallback([&] { calls.push_back("callback"); })
      .append(tweens::moveX(t, 3, 1).ease(Ease::Linear));
  seq.onComplete([&] { calls.push_back("sequence"); });
  EXPECT_EQ(seq.duration(), 2.5f);
  EXPECT_EQ(system().activeCount(), 1u);  // the parts play only through the sequence

  play(0.5f);
  EXPECT_NEAR(x(), 0.5f, 1e-5f);
  EXPECT_NEAR(t.localScale().x, 1.5f, 1e-5f);
  play(0.875f);  // 1.375: in the interval
  EXPECT_NEAR(x(), 1, 1e-5f);
  EXPECT_EQ(t.localScale(), glm::vec3(2));
  EXPECT_EQ(calls, std::vector<std::string>{"first move"});
  play(0.125f);  // 1.5
  EXPECT_EQ(calls, (std::vector<std::string>{"first move", "callback"}));
  // The second move takes its start when its turn comes: from 1 to 3, half-way is 2. Had it kept
  // the 0 that x held when the tween was made, this would read 1.5.
  play(0.5f);  // 2.0: the second move is half-way from where the first left off
  EXPECT_NEAR(x(), 2, 1e-5f);
  play(0.5f);
  EXPECT_NEAR(x(), 3, 1e-5f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first move", "callback", "sequence"}));
  EXPECT_FALSE(seq.isActive());
}

// The prepended interval shifts what is already placed: the move runs from 0.25 to 1.25, the
// callback falls at 0.5 and b moves from 0.75 to 1.25. At 0.375 the move is therefore only 0.125 s
// old.
TEST_F(Sequences, InsertAndPrependPlaceAtSetTimes) {
  GameObject* b = world.createObject("B");
  int called = 0;
  Sequence seq = tweens::sequence();
  seq.append(tweens::moveX(t, 1, 1).ease(Ease::Linear))
      .insert(0.5f, tweens::moveX(b->transform(), 1, 0.5f).ease(Ease::Linear))
      .insertCallback(0.25f, [&] { ++called; })
      .prependInterval(0.25f);  // everything 0.25 s later
  EXPECT_EQ(seq.duration(), 1.25f);
  play(0.375f);
  EXPECT_NEAR(x(), 0.125f, 1e-5f);
  EXPECT_EQ(called, 0);
  play(0.125f);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(b->transform().position().x, 0);
  play(0.5f);  // 1.0: b is half-way
  EXPECT_NEAR(b->transform().position().x, 0.5f, 1e-5f);
}

// One pass lasts 2 s. At 2.5 a restart is 0.5 s into the first move again, so x is 0.5, whereas a
// yoyo has come back to 1.5 on the timeline, so x is 1.5. At 4.0 the yoyo is back at its start.
TEST_F(Sequences, LoopsRestartFromTheFirstPartOrPlayBackward) {
  struct Case {
    LoopType type;
    float at;
    float x;
  };
  // Two moves: 0 -> 1 over 1 s, then 1 -> 2 over 1 s; two passes.
  const Case cases[] = {
      {LoopType::Restart, 1.5f, 1.5f}, {LoopType::Restart, 2.5f, 0.5f}, {LoopType::Restart, 3.5f, 1.5f},
      {LoopType::Yoyo, 2.5f, 1.5f},    {LoopType::Yoyo, 3.5f, 0.5f},    {LoopType::Yoyo, 4.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << enumName(c.type) << " at " << c.at);
    GameObject* o = world.createObject("Looper");
    int atStart = 0;
    Sequence seq = tweens::sequence();
    seq.appendCallback([&] { ++atStart; })
        .append(tweens::moveX(o->transform(), 1, 1).ease(Ease::Linear))
        .append(tweens::moveX(o->transform(), 2, 1).ease(Ease::Linear))
        .loops(2, c.type);
    play(c.at);
    EXPECT_NEAR(o->transform().position().x, c.x, 1e-5f);
    // The callback at 0 runs at the start of each pass (a yoyo passes it on the way back).
    EXPECT_EQ(atStart, c.at >= 2 && c.type == LoopType::Restart ? 2 : (c.at >= 4 ? 2 : 1));
    // Cases that stop before 4 s leave a sequence unfinished, with a callback that refers to the
    // local atStart. Destroying the target ends that sequence, so later steps cannot run the
    // callback.
    world.destroy(o);
  }
}

// A floating number: grow then shrink (an inner sequence) while it rises, then it is done.
TEST_F(Sequences, ASequenceNestsInsideAnother) {
  int done = 0;
  Sequence pop = tweens::sequence();
  pop.append(tweens::scale(t, 3.0f, 0.25f).ease(Ease::Linear)).append(tweens::scale(t, 0.0f, 0.25f).ease(Ease::Linear));
  Sequence all = tweens::sequence();
  // The join starts together with the inner sequence, not after it. The inner one lasts 0.5 s and
  // the rise 1 s, so the longer of the two sets the duration.
  all.append(pop).join(tweens::moveY(t, 1, 1).ease(Ease::Linear)).onComplete([&] { ++done; });
  EXPECT_EQ(all.duration(), 1.0f);
  play(0.25f);
  EXPECT_NEAR(t.localScale().x, 3, 1e-5f);
  // At 0.375 the shrink from 3 to 0 is half done, which gives 1.5.
  play(0.125f);
  EXPECT_NEAR(t.localScale().x, 1.5f, 1e-5f);
  EXPECT_NEAR(t.position().y, 0.375f, 1e-5f);
  play(0.625f);
  EXPECT_NEAR(t.localScale().x, 0, 1e-5f);
  EXPECT_NEAR(t.position().y, 1, 1e-5f);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(pop.isActive());
}

TEST_F(Sequences, ASequenceHasItsOwnDelayAndTimeScaleSetting) {
  Sequence seq = tweens::sequence();
  seq.append(tweens::moveX(t, 1, 1).ease(Ease::Linear));
  seq.delay(0.5f).realTime();
  // With the clock's scale at 0 only a real-time tween advances. Of the 1 s played, 0.5 goes to
  // the delay and 0.5 to the move.
  world.clock().timeScale = 0;
  play(1);
  EXPECT_NEAR(x(), 0.5f, 1e-5f);
}

// The second move has a living target, yet it must not run once the coin is gone: x stays 0 and
// neither callback fires.
TEST_F(Sequences, ADestroyedTargetEndsTheWholeSequenceSilently) {
  GameObject* coin = world.createObject("Coin");
  int calls = 0;
  Sequence seq = tweens::sequence();
  seq.append(tweens::moveX(coin->transform(), 1, 0.5f))
      .append(tweens::moveX(t, 1, 0.5f))
      .appendCallback([&] { ++calls; })
      .onComplete([&] { ++calls; });
  play(0.25f);
  world.destroy(coin);
  play(1);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(x(), 0);
  EXPECT_FALSE(seq.isActive());
}

TEST_F(Sequences, KillingAPartsTargetReachesTheSequence) {
  int calls = 0;
  Sequence seq = tweens::sequence();
  seq.append(tweens::moveX(t, 1, 0.5f)).appendCallback([&] { ++calls; }).append(tweens::scale(t, 3.0f, 0.5f));
  play(0.25f);
  EXPECT_TRUE(tweens::isTweening(t));
  // The count is 1 although two parts act on t, because the sequence is what gets killed.
  // Completing it carries it through the callback and the scale, which had not begun, to its end.
  EXPECT_EQ(tweens::kill(t, /*complete=*/true), 1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(x(), 1);
  EXPECT_EQ(t.localScale(), glm::vec3(3));
  EXPECT_FALSE(seq.isActive());
}

TEST_F(Sequences, OnlyFreshTweensJoinAndOnlyBeforeTheSequencePlays) {
  LogCapture log;
  Tween playing = tweens::moveX(t, 1, 1);
  // One step is enough for the tween to count as begun, after which a sequence may not take it
  // over.
  world.step(0.125f);
  Sequence seq = tweens::sequence();
  seq.append(playing);
  EXPECT_TRUE(log.containsPart("once it has begun to play"));
  EXPECT_TRUE(playing.isPlaying());  // left alone
  seq.append(tweens::scale(t, 2.0f, 0.25f));
  world.step(0.125f);
  seq.append(tweens::scale(t, 3.0f, 0.25f));
  EXPECT_TRUE(log.containsPart("sequence that has begun to play"));
  seq.append(seq);
  // Only the one accepted scale counts toward the length; the late append and the attempt to
  // append the sequence to itself added nothing.
  EXPECT_EQ(seq.duration(), 0.25f);
}

}  // namespace
}  // namespace lh
