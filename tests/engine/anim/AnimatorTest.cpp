// The animator on a small rig: states pick clips, speed parameters scale playback, events
// reach the components that answer them once per pass, and parts go back to rest.
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace lh {

// Answers the blows of an attack clip.
class Fighter : public Component {
  LH_COMPONENT(Fighter, Component)
 public:
  int hits = 0, ends = 0;
  int stateOnHit = -1;  // when >= 0, a hit switches the animator to this state
  void attackEvent() {
    ++hits;
    if (stateOnHit >= 0) gameObject().getComponent<Animator>()->setState(stateOnHit);
  }
  void stopAttackEvent() { ++ends; }
};
LH_DEFINE_COMPONENT(Fighter)

class Archer : public Fighter {
  LH_COMPONENT(Archer, Fighter)
};
LH_DEFINE_COMPONENT(Archer)

// Sits on the parent and hears what nobody on the animator's object answers.
class Squad : public Component {
  LH_COMPONENT(Squad, Component)
 public:
  int cheers = 0;
  void cheer() { ++cheers; }
};
LH_DEFINE_COMPONENT(Squad)

namespace {

std::shared_ptr<ClipSet> clips() {
  std::string error;
  auto set = ClipSet::fromJson(nlohmann::json::parse(R"({"clips": [
      {"name": "idle", "loop": true, "tracks": [{"path": "Arm", "position": [[0, 0, 1, 0], [1, 0, 1, 0]]}]},
      {"name": "attack", "loop": true, "speed": "attackSpeed",
       "tracks": [{"path": "Arm", "rotation": [[0, 0, 0, 0], [1, 90, 0, 0]], "ease": "linear"}],
       "events": [{"time": 0.25, "name": "AttackEvent"}, {"time": 0.75, "name": "StopAttackEvent"}]},
      {"name": "victory", "length": 0.5, "tracks": [{"path": "Arm", "scale": [[0, 1, 1, 1], [0.5, 2, 2, 2]], "ease": "linear"}],
       "events": [{"time": 0, "name": "Cheer"}, {"time": 0.5, "name": "Cheer"}]}]})"),
                               &error);
  EXPECT_TRUE(set) << error;
  return set;
}

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AnimationEvents::add<Fighter>("AttackEvent", &Fighter::attackEvent);
    AnimationEvents::add<Fighter>("StopAttackEvent", &Fighter::stopAttackEvent);
    AnimationEvents::add<Squad>("Cheer", &Squad::cheer);
    squad = world.createObject("squad");
    squad->addComponent<Squad>();
    unit = world.createObject("unit", &squad->transform());
    arm = world.createObject("Arm", &unit->transform());
    arm->transform().setLocalPosition({0.5f, 1, 0});
    animator = unit->addComponent<Animator>();
    animator->clips = clips();
    animator->crossFade = 0;
    animator->states = {{0, "idle"}, {2, "attack"}, {3, "victory"}};
    fighter = unit->addComponent<Fighter>();
  }
  void run(float seconds, float dt = 0.05f) {
    for (float t = 0; t < seconds - 1e-4f; t += dt) world.step(dt);
  }
  World world;
  GameObject *squad, *unit, *arm;
  Animator* animator;
  Fighter* fighter;
};

TEST_F(AnimatorTest, TheStatePicksTheClipAndRestartsIt) {
  world.step();
  ASSERT_TRUE(animator->currentClip());
  EXPECT_EQ(animator->currentClip()->name, "idle");
  animator->setState(2);
  run(0.5f);
  EXPECT_EQ(animator->currentClip()->name, "attack");
  EXPECT_NEAR(animator->clipTime(), 0.5f, 0.06f);
  EXPECT_EQ(arm->transform().localPosition(), glm::vec3(0.5f, 1, 0)) << "the attack does not move the arm: it rests";
  animator->setState(2);  // the same state again: no restart
  world.step(0.05f);
  EXPECT_GT(animator->clipTime(), 0.5f);
  animator->setState(7);  // no clip for it: the pose holds
  world.step(0.05f);
  EXPECT_EQ(animator->currentClip(), nullptr);
}

TEST_F(AnimatorTest, EventsFireOncePerPassAndFollowAttackSpeed) {
  animator->setState(2);
  run(2.0f);
  EXPECT_EQ(fighter->hits, 2);
  EXPECT_EQ(fighter->ends, 2);
  animator->setFloat("attackSpeed", 2);
  run(1.0f);
  EXPECT_EQ(fighter->hits, 4) << "twice as fast: two blows a second";
  // One long frame (clamped by the clock to 1/3 s) passes an event once, not twice.
  animator->setFloat("attackSpeed", 3);
  const int before = fighter->hits;
  world.step(1.0f / 3.0f);
  EXPECT_EQ(fighter->hits, before + 1);
  // A huge step straight on the animator passes every blow in it.
  animator->advance(10);
  EXPECT_EQ(fighter->hits, before + 1 + 30);
}

TEST_F(AnimatorTest, AHandlerThatChangesTheStateStopsTheOldClipsEvents) {
  fighter->stateOnHit = 0;
  animator->setState(2);
  animator->advance(0);  // picks the clip
  animator->advance(1.0f);
  EXPECT_EQ(fighter->hits, 1);
  EXPECT_EQ(fighter->ends, 0) << "the state changed at the blow: the rest of the attack is not played";
  world.step();
  EXPECT_EQ(animator->currentClip()->name, "idle");
}

TEST_F(AnimatorTest, EventsReachBaseTypesAncestorsAndOnlyEnabledComponents) {
  fighter->setEnabled(false);
  auto* archer = unit->addComponent<Archer>();
  animator->setState(2);
  run(1.0f);
  EXPECT_EQ(fighter->hits, 0);
  EXPECT_EQ(archer->hits, 1) << "Archer answers what Fighter registered";
  // Nobody on the unit cheers: the squad above does, at the clip's start and end.
  animator->setState(3);
  run(1.0f);
  EXPECT_EQ(squad->getComponent<Squad>()->cheers, 2);
  EXPECT_TRUE(animator->finished());
  EXPECT_NEAR(arm->transform().localScale().x, 2, 1e-5f) << "a clip played once holds its last pose";
}

TEST_F(AnimatorTest, CrossFadeEasesFromThePoseThePartsHad) {
  animator->crossFade = 0.2f;
  animator->setState(3);
  run(0.5f);
  ASSERT_NEAR(arm->transform().localScale().x, 2, 1e-4f);
  animator->setState(0);  // idle leaves the scale at rest (1)
  world.step(0.1f);
  const float mid = arm->transform().localScale().x;
  EXPECT_GT(mid, 1.2f);
  EXPECT_LT(mid, 1.8f);
  run(0.3f);
  EXPECT_NEAR(arm->transform().localScale().x, 1, 1e-4f);
}

TEST_F(AnimatorTest, AReusedObjectStartsAtRestWithFreshParameters) {
  animator->setState(3);
  animator->setFloat("attackSpeed", 4);
  run(0.5f);
  unit->setActive(false);
  unit->setActive(true);
  EXPECT_EQ(animator->state(), 0);
  EXPECT_EQ(animator->getFloat("attackSpeed", 1), 1);
  EXPECT_EQ(arm->transform().localScale(), glm::vec3(1));
  EXPECT_EQ(world.system<AnimationSystem>().animators.size(), 1u);
}

}  // namespace
}  // namespace lh
