// Colliders, bodies and trigger events on scene objects, stepped by the World's clock.

#include "engine/core/Tags.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lh {
namespace {

constexpr float kStep = 0.02f;  // one frame = one physics step

// Writes down every trigger call it gets as "<own name> enter/exit <other object>".
class TriggerLog : public Component {
 public:
  explicit TriggerLog(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
  void onTriggerEnter(Collider& other) override { log_->push_back(name_ + " enter " + other.gameObject().name()); }
  void onTriggerExit(Collider& other) override { log_->push_back(name_ + " exit " + other.gameObject().name()); }
  TriggerInterest triggerInterest() const override { return TriggerInterest::anything(); }

 private:
  std::vector<std::string>* log_;
  std::string name_;
};

// Writes down its trigger calls like TriggerLog, listening only for what it is given.
class PickyLog : public TriggerLog {
 public:
  PickyLog(std::vector<std::string>* log, std::string name, TriggerInterest interest)
      : TriggerLog(log, std::move(name)), interest_(interest) {}
  TriggerInterest triggerInterest() const override { return interest_; }

 private:
  TriggerInterest interest_;
};

class PhysicsComponents : public ::testing::Test {
 protected:
  GameObject* zone(const char* name, glm::vec3 at, glm::vec3 size) {
    GameObject* o = world.createObject(name);
    o->transform().setPosition(at);
    auto* box = o->addComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return o;
  }
  GameObject* ball(const char* name, glm::vec3 at, float radius) {
    GameObject* o = world.createObject(name);
    o->transform().setPosition(at);
    o->addComponent<SphereCollider>()->radius = radius;
    return o;
  }
  World world;
  std::vector<std::string> log;
};

// A body flies through a trigger volume: every component of both objects hears one enter and
// one exit, each naming the other object.
TEST_F(PhysicsComponents, CrossingBodyEntersAndExitsOnceOnEveryComponent) {
  GameObject* gate = zone("gate", {0, 0, 0}, {2, 2, 2});
  gate->addComponent<TriggerLog>(&log, "gate.a");
  gate->addComponent<TriggerLog>(&log, "gate.b");
  GameObject* shot = ball("shot", {-5, 0, 0}, 0.2f);
  shot->addComponent<TriggerLog>(&log, "shot");
  auto* rb = shot->addComponent<Rigidbody>();
  rb->useGravity = false;
  rb->setVelocity({10, 0, 0});
  world.stepFrames(100, kStep);
  EXPECT_GT(shot->transform().position().x, 5.0f);  // the body moved its object
  ASSERT_EQ(log.size(), 6u);
  // Which object hears first is the physics engine's choice; all enters come before exits.
  std::vector<std::string> enters(log.begin(), log.begin() + 3), exits(log.begin() + 3, log.end());
  std::sort(enters.begin(), enters.end());
  std::sort(exits.begin(), exits.end());
  EXPECT_EQ(enters, (std::vector<std::string>{"gate.a enter shot", "gate.b enter shot", "shot enter gate"}));
  EXPECT_EQ(exits, (std::vector<std::string>{"gate.a exit shot", "gate.b exit shot", "shot exit gate"}));
}

// Switching a collider on, or activating its object, inside a trigger is a new contact;
// switching off or deactivating sends no exit.
TEST_F(PhysicsComponents, EnablingInsideEntersAndDeactivatingSendsNoExit) {
  GameObject* area = zone("area", {0, 0, 0}, {4, 4, 4});
  area->addComponent<TriggerLog>(&log, "area");
  GameObject* unit = world.createObject("unit");
  GameObject* part = world.createObject("part", &unit->transform());
  auto* capsule = part->addComponent<CapsuleCollider>();
  capsule->radius = 0.3f;
  capsule->height = 1.8f;
  capsule->setEnabled(false);
  world.step(kStep);
  EXPECT_TRUE(log.empty());

  capsule->setEnabled(true);
  world.step(kStep);
  EXPECT_EQ(log, (std::vector<std::string>{"area enter part"}));
  world.stepFrames(5, kStep);
  EXPECT_EQ(log.size(), 1u);  // staying inside is no news

  unit->setActive(false);  // the parent goes: no exit
  world.stepFrames(3, kStep);
  EXPECT_EQ(log.size(), 1u);
  unit->setActive(true);
  world.step(kStep);
  EXPECT_EQ(log, (std::vector<std::string>{"area enter part", "area enter part"}));

  capsule->setEnabled(false);
  world.step(kStep);
  capsule->setEnabled(true);  // off and on within one frame still counts
  world.step(kStep);
  EXPECT_EQ(log.size(), 3u);
  EXPECT_EQ(log.back(), "area enter part");

  world.destroy(part);
  world.stepFrames(2, kStep);
  EXPECT_EQ(log.size(), 3u);
}

// A contact is made when a component on either object listens for the other's tag or layer,
// and then every component of both objects hears it; a contact nobody listens for is never made.
TEST_F(PhysicsComponents, ContactsAreMadeWhenEitherSideListensForTheOther) {
  struct Case {
    const char* what;
    TriggerInterest a, b;  // what the components on "a" and on "b" listen for
    const char* tagB;
    int layerB;
    bool made;
  };
  const uint64_t prey = tagMask({"Prey"}), hunter = tagMask({"Hunter"}), other = tagMask({"Other"});
  const Case cases[] = {
      {"a listens for b's tag", {prey, 0}, {}, "Prey", 0, true},
      {"b listens for a's tag", {}, {hunter, 0}, "Prey", 0, true},
      {"a listens for b's layer", {0, 1u << 5}, {}, "Prey", 5, true},
      {"a listens for another tag", {other, 0}, {}, "Prey", 0, false},
      {"a listens for another layer", {0, 1u << 4}, {}, "Prey", 5, false},
      {"a listens for its own tag only", {hunter, 0}, {}, "Prey", 0, false},
      {"nobody listens", {}, {}, "Prey", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    std::vector<std::string> heard;
    GameObject* a = w.createObject("a");
    a->setTag("Hunter");
    a->addComponent<SphereCollider>()->isTrigger = true;
    a->addComponent<PickyLog>(&heard, "a", c.a);
    GameObject* b = w.createObject("b");
    b->setTag(c.tagB);
    b->setLayer(c.layerB);
    b->transform().setPosition({0.5f, 0, 0});
    b->addComponent<SphereCollider>()->isTrigger = true;
    b->addComponent<PickyLog>(&heard, "b", c.b);
    w.stepFrames(2, kStep);
    std::sort(heard.begin(), heard.end());
    const std::vector<std::string> both{"a enter b", "b enter a"};
    EXPECT_EQ(heard, c.made ? both : std::vector<std::string>());
  }
}

// A listener added to an object whose collider is already on makes the contacts it wants from
// the next step, as a new enter.
TEST_F(PhysicsComponents, AListenerAddedLaterIsHeardFromTheNextStep) {
  GameObject* area = zone("area", {0, 0, 0}, {4, 4, 4});
  GameObject* shot = ball("shot", {0.5f, 0, 0}, 0.2f);
  shot->setTag("Shot");
  world.stepFrames(3, kStep);
  area->addComponent<PickyLog>(&log, "area", TriggerInterest{tagMask({"Shot"}), 0});
  world.step(kStep);
  EXPECT_EQ(log, (std::vector<std::string>{"area enter shot"}));
}

// No physics while the clock stands still; it picks up where it left off.
TEST_F(PhysicsComponents, NothingMovesWhileTimeScaleIsZero) {
  GameObject* rock = ball("rock", {0, 10, 0}, 0.5f);
  rock->addComponent<Rigidbody>();
  world.clock().timeScale = 0.0f;
  world.stepFrames(30, kStep);
  EXPECT_EQ(rock->transform().position().y, 10.0f);
  world.clock().timeScale = 1.0f;
  world.stepFrames(50, kStep);  // one second of free fall (within a step of it)
  EXPECT_NEAR(rock->transform().position().y, 10.0f - 0.5f * 9.81f, 9.81f * kStep);
}

TEST_F(PhysicsComponents, QueriesReturnCollidersAndHonourTheGlobalRule) {
  GameObject* ground = world.createObject("ground");
  ground->addComponent<MeshCollider>()->setMesh({{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}},
                                                {0, 2, 1, 0, 3, 2});
  GameObject* sensor = zone("sensor", {0, 1, 0}, {2, 2, 2});
  GameObject* hidden = ball("hidden", {3, 1, 0}, 0.5f);
  hidden->setLayer(Physics::kIgnoreRaycastLayer);
  world.step(kStep);

  RaycastHit hit;
  Physics::setQueriesHitTriggers(true);
  ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "sensor");
  EXPECT_NEAR(hit.distance, 8.0f, 1e-4f);
  Physics::setQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "ground");
  EXPECT_EQ(hit.transform(), &ground->transform());
  // The ignore-raycast layer is left out by default, not when asked for.
  ASSERT_TRUE(Physics::raycast({3, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider->gameObject().name(), "ground");
  ASSERT_TRUE(Physics::raycast({3, 10, 0}, {0, -1, 0}, hit, 100, Physics::kAllLayers));
  EXPECT_EQ(hit.collider->gameObject().name(), "hidden");
  EXPECT_EQ(Physics::raycastAll({3, 10, 0}, {0, -1, 0}, 100, Physics::kAllLayers).size(), 2u);

  EXPECT_EQ(Physics::overlapSphere({1.5f, 1, 0}, 1.0f).size(), 2u);  // ground and hidden
  Physics::setQueriesHitTriggers(true);
  EXPECT_EQ(Physics::overlapSphere({1.5f, 1, 0}, 1.0f).size(), 3u);
  EXPECT_EQ(Physics::overlapSphere({1.5f, 1, 0}, 1.0f, 1u << Physics::kIgnoreRaycastLayer).size(), 1u);
  (void)sensor;
}

// World bounds follow position, rotation and scale; touching boxes intersect.
TEST_F(PhysicsComponents, BoundsFollowTheTransformAndTouchingIntersects) {
  GameObject* a = zone("a", {0, 0, 0}, {2, 2, 2});
  GameObject* b = ball("b", {2, 0, 0}, 1.0f);
  Collider* ca = a->getComponent<Collider>();
  Collider* cb = b->getComponent<Collider>();
  EXPECT_TRUE(ca->bounds().intersects(cb->bounds()));  // faces meet at x = 1
  b->transform().setPosition({2.01f, 0, 0});
  EXPECT_FALSE(ca->bounds().intersects(cb->bounds()));
  a->transform().setLocalScale({2, 1, 1});
  EXPECT_NEAR(ca->bounds().max.x, 2.0f, 1e-5f);
  a->transform().setLocalScale({1, 1, 1});
  a->transform().setRotation(glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)));
  EXPECT_NEAR(ca->bounds().max.x, std::sqrt(2.0f), 1e-4f);
  EXPECT_TRUE(ca->bounds().intersects(cb->bounds()));
}

// A child collider moves with the body of its parent; a kinematic body stays where code puts it.
TEST_F(PhysicsComponents, ChildCollidersRideTheirBody) {
  GameObject* crate = world.createObject("crate");
  crate->transform().setPosition({0, 5, 0});
  auto* rb = crate->addComponent<Rigidbody>();
  rb->isKinematic = true;
  GameObject* handle = world.createObject("handle", &crate->transform());
  handle->transform().setLocalPosition({1, 0, 0});
  auto* grip = handle->addComponent<SphereCollider>();
  grip->radius = 0.25f;
  grip->isTrigger = true;
  EXPECT_EQ(grip->attachedRigidbody(), rb);
  world.stepFrames(20, kStep);
  EXPECT_EQ(crate->transform().position().y, 5.0f);
  rb->isKinematic = false;
  world.stepFrames(25, kStep);  // half a second of fall
  EXPECT_NEAR(crate->transform().position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.05f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({1, 20, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, grip);
  EXPECT_NEAR(hit.point.y, crate->transform().position().y + 0.25f, 1e-3f);
}

}  // namespace
}  // namespace lh
