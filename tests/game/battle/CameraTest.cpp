/*
 * Drives the camera code frame by frame and compares the resulting transforms with values worked
 * out by hand. Each test starts with a world that holds one tagged camera with a CameraMovement on
 * it, sets a target on the mover, on a CameraController or through a Level, then steps the world
 * until the glide should be over. Position and rotation glide under separate flags, isMovingPos
 * and isMovingRot, so one can end while the other runs on. Tests that build a second world must
 * make the fixture's world current again before they return.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/battle/CameraController.h"
#include "game/battle/CameraMovement.h"
#include "game/battle/CameraPoint.h"
#include "game/battle/CicurlarMovement.h"
#include "game/battle/Level.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>
#include <vector>

namespace lh::test {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  // The world is made current before the first object is created in it. gtest builds a new fixture
  // for each test, so no glide or clock value carries over from one test to the next.
  void SetUp() override {
    world.makeCurrent();
    GameObject* cam = world.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>();
    mover = cam->addComponent<CameraMovement>();
    target = world.createObject("Point");
  }
  float gap() const { return glm::distance(mover->transform().position(), mover->targetPos); }
  // The inverse of the current rotation times the target is the turn still to be made, and its
  // angle is 0 on arrival. The angle comes from the quaternion's w, so the same rotation stored
  // with the opposite sign would read as 360 and not as 0.
  float angleToTarget() const {
    return glm::degrees(glm::angle(glm::inverse(mover->transform().rotation()) * mover->targetRot));
  }

  World world;
  CameraMovement* mover = nullptr;
  GameObject* target = nullptr;
};

TEST_F(CameraTest, PositionGlideShrinksGeometricallyThenSnapsWithinATenth) {
  target->transform().setPosition({10, 0, 0});
  mover->MoveTo(target->transform().position());
  world.step();
  // speed 2 at 60 frames per second: a thirtieth of the remaining way per frame.
  float last = gap();
  // The target is 10 units away, so the first frame leaves 10 * 29/30 = 9.667.
  EXPECT_NEAR(last, 10 * (1 - 2.0f / 60), 1e-3f);
  int frames = 1;
  // The limit of 1000 frames ends the loop even if the glide never snaps; frames starts at 1 for
  // the step already made above.
  while (mover->isMovingPos && frames < 1000) {
    world.step();
    ++frames;
    // The snapping frame closes the whole gap and would give a ratio of 0, so the ratio is checked
    // only while the glide still runs, and last keeps the gap from just before the snap.
    if (mover->isMovingPos) {
      EXPECT_NEAR(gap() / last, 1 - 2.0f / 60, 1e-3f);
      last = gap();
    }
  }
  EXPECT_GT(last, 0.0f);
  EXPECT_LT(last, 0.1f / (1 - 2.0f / 60));  // the last step took it just inside 0.1
  EXPECT_EQ(mover->transform().position(), glm::vec3(10, 0, 0));
  EXPECT_TRUE(mover->IsNearlyPos(0.001f));
  // Solving 10 * (29/30)^n = 0.1 gives n = 135.8, so 136 frames reach the threshold; the extra one
  // and the tolerance of 1 leave room for the frame on which the snap happens.
  EXPECT_NEAR(frames, std::ceil(std::log(0.01) / std::log(1 - 2.0 / 60)) + 1, 1);
}

TEST_F(CameraTest, JumpDuringAGlideKeepsGlidingToTheEarlierTarget) {
  target->transform().setPosition({0, 0, 20});
  mover->MoveTo(target->transform());
  world.stepFrames(10);
  GameObject* elsewhere = world.createObject("Elsewhere");
  elsewhere->transform().setPosition({-8, 3, 0});
  elsewhere->transform().setEulerAngles({0, 90, 0});
  // SetTarget moves the camera at once but leaves the running glide alone, so the camera sets off
  // again from (-8, 3, 0). That is about 21.7 units from the old target, some 160 frames at a
  // thirtieth per frame, well within the 400 below.
  mover->SetTarget(elsewhere->transform());
  EXPECT_EQ(mover->transform().position(), glm::vec3(-8, 3, 0));
  EXPECT_TRUE(mover->IsMoving());
  world.stepFrames(400);
  EXPECT_EQ(mover->transform().position(), glm::vec3(0, 0, 20));
  EXPECT_FALSE(mover->isMovingPos);
  EXPECT_FALSE(mover->isMovingRot);
}

TEST_F(CameraTest, PositionEndsFirstAndPauseHoldsOnlyThePosition) {
  CameraController* controller = world.createObject("Controller")->addComponent<CameraController>();
  controller->InitCam();
  ASSERT_EQ(controller->camMove.get(), mover);
  // Half a unit shrinks to 0.1 in about 48 frames, while the turn of 170 degrees needs longer, so
  // the position is sure to finish first.
  controller->MoveCameraToPos({0.5f, 0, 0});
  controller->MoveCameraToRot(glm::quat(glm::radians(glm::vec3(0, 170, 0))));
  EXPECT_FALSE(controller->IsStopMoveCam());
  while (!controller->IsStopMoveCam()) world.step();
  // The loop above has ended although the rotation is still under way: IsStopMoveCam answers for
  // the position alone.
  EXPECT_TRUE(mover->isMovingRot);
  EXPECT_GT(angleToTarget(), 1.0f);

  // Paused: the frame step is 0, the fixed step is not.
  mover->MoveTo(glm::vec3(0, 0, 5));
  world.clock().timeScale = 0;
  const float before = angleToTarget();
  world.stepFrames(20);
  // Exact equality is right here: the first glide snapped to 0.5, and the new glide gets no frame
  // time to leave it.
  EXPECT_EQ(mover->transform().position(), glm::vec3(0.5f, 0, 0));
  EXPECT_LT(angleToTarget(), before);
  world.clock().timeScale = 1;
  world.stepFrames(600);
  EXPECT_FALSE(mover->isMovingRot);
  // A float comparison with 0 leaves practically no slack, so the glide must finish on the target
  // rotation itself and not merely close to it.
  EXPECT_FLOAT_EQ(angleToTarget(), 0.0f);
}

TEST_F(CameraTest, RotationGlideComesToRestAcrossTheWrapAround) {
  mover->transform().setEulerAngles({0, 10, 0});
  // As an angle from 0 to 360 this target is 359.98, so a plain difference of angles would stay
  // near 360 however close the camera came, and the glide would never be seen as finished.
  mover->MoveTo(glm::quat(glm::radians(glm::vec3(0, -0.02f, 0))));
  world.stepFrames(600);
  EXPECT_FALSE(mover->isMovingRot);
}

TEST_F(CameraTest, ControllerWithoutACameraStaysUnboundAndHarmless) {
  // The fixture's world still holds a camera, so the controller has to look in the current world
  // and find none there.
  World empty;
  empty.makeCurrent();
  CameraController* controller = empty.createObject("Controller")->addComponent<CameraController>();
  LogCapture log;
  controller->InitCam();
  EXPECT_FALSE(controller->camMove);
  EXPECT_TRUE(log.containsPart("no camera"));
  // With no mover bound these calls must do nothing, and IsStopMoveCam must say true, or a caller
  // waiting for the camera would wait for ever.
  controller->MoveCameraToPos({1, 2, 3});
  controller->SetCameraTarget(empty.createObject("P")->transform());
  EXPECT_TRUE(controller->IsStopMoveCam());
  // The local world is destroyed when the test returns, before the fixture's own, so it must not
  // be left as the current one.
  world.makeCurrent();
}

TEST_F(CameraTest, ControllerGivesAMoverToACameraThatHasNone) {
  World other;
  other.makeCurrent();
  GameObject* cam = other.createObject("Cam");
  // Unlike the fixture's camera, this one has neither the MainCamera tag nor a mover, so InitCam
  // can rely on neither.
  cam->addComponent<Camera>();
  CameraController* controller = other.createObject("Controller")->addComponent<CameraController>();
  controller->InitCam();
  EXPECT_EQ(controller->camMove.get(), cam->getComponent<CameraMovement>());
  world.makeCurrent();
}

// A level takes its active ground-focus points in `order` (ties as they stand under it), hides
// their markers, puts the camera on the first when it is first shown, and cycles through them.
TEST_F(CameraTest, ALevelCyclesItsGroundFocusPointsInOrderFromTheFirst) {
  CameraController* controller = world.createObject("Controller")->addComponent<CameraController>();
  controller->InitCam();
  GameObject* levelObject = world.createObject("Level");
  // Kept inactive while the points are built, so that the Level added further down wakes with all
  // of them in place.
  levelObject->setActive(false);
  struct PointCase {
    const char* name;
    int order;
    CameraPointType type;
    bool active;
  };
  // The list is out of order on purpose. Turret (0) and Hidden (-1) would both come before First
  // if the type or the active flag were ignored, and First is created before Tied, which decides
  // their tie at order 1.
  const PointCase cases[] = {{"Last", 2, CameraPointType::GroundFocus, true},
                             {"Turret", 0, CameraPointType::TurretFocus, true},
                             {"First", 1, CameraPointType::GroundFocus, true},
                             {"Tied", 1, CameraPointType::GroundFocus, true},
                             {"Hidden", -1, CameraPointType::GroundFocus, false}};
  std::vector<GameObject*> markers;
  float x = 0;
  for (const PointCase& c : cases) {
    GameObject* point = world.createObject(c.name);
    point->transform().setParent(&levelObject->transform());
    // x grows before it is used, so the points stand at x = 5, 10, 15, 20 and 25 and a camera on
    // the wrong point is noticed.
    point->transform().setPosition({x += 5, 10, -20});
    point->transform().setEulerAngles({30 + x, 0, 0});
    auto* p = point->addComponent<CameraPoint>();
    p->order = c.order;
    p->type = c.type;
    GameObject* marker = world.createObject(std::string(c.name) + "Marker");
    marker->transform().setParent(&point->transform());
    markers.push_back(marker);
    point->setActive(c.active);
  }
  Level* level = levelObject->addComponent<Level>();
  levelObject->setActive(true);
  std::vector<std::string> order;
  for (const Ref<CameraPoint>& p : level->controlCamPoints) order.push_back(p->gameObject().name());
  EXPECT_EQ(order, (std::vector<std::string>{"First", "Tied", "Last"}));
  // Points of both types are kept here, and just the inactive one is left out.
  EXPECT_EQ(level->camPoints.size(), 4u);
  for (size_t i = 0; i < 4; ++i) EXPECT_FALSE(markers[i]->activeSelf()) << cases[i].name;

  world.step();  // the level's first frame: a cut, its record asks for no introduction
  const Transform& first = level->controlCamPoints[0]->transform();
  EXPECT_EQ(mover->transform().position(), first.position());
  EXPECT_FALSE(mover->IsMoving());

  // The camera already stands on First, so the first change leads to Tied; after Last the cycle
  // wraps round to First.
  for (const char* next : {"Tied", "Last", "First", "Tied"}) {
    SCOPED_TRACE(next);
    level->ChangeCameraPosition();
    EXPECT_TRUE(mover->IsMoving()) << "a glide, not a cut";
    world.stepFrames(600);
    EXPECT_EQ(mover->transform().position(), world.findObject(next)->transform().position());
  }
}

TEST_F(CameraTest, CirclingFollowsGameTimeAndLooksAtTheCentre) {
  GameObject* centre = world.createObject("Centre");
  centre->transform().setPosition({1, 2, 3});
  auto* orbit = world.createObject("Orbiter")->addComponent<CicurlarMovement>();
  orbit->center = centre;
  orbit->radius = 4;
  orbit->speed = 1;
  orbit->angleOffset = 0.5f;
  world.stepFrames(30);
  // With speed 1 the angle is the game time plus the offset: 30 frames are about 0.5 s, so roughly
  // 1 radian, which puts the orbiter near x = 1 + 4 * 0.54 = 3.16.
  const float angle = float(world.clock().time) + 0.5f;
  const glm::vec3 p = orbit->transform().position();
  EXPECT_NEAR(p.x, 1 + 4 * std::cos(angle), 1e-4f);
  EXPECT_NEAR(p.y, 2, 1e-4f);
  EXPECT_NEAR(p.z, 3 + 4 * std::sin(angle), 1e-4f);
  const glm::vec3 toCentre = glm::normalize(centre->transform().position() - p);
  // Both vectors have length 1, so a dot product of 1 means the orbiter faces the centre.
  EXPECT_NEAR(glm::dot(orbit->transform().forward(), toCentre), 1, 1e-4f);
  // Paused game time holds the orbit.
  world.clock().timeScale = 0;
  world.stepFrames(10);
  EXPECT_EQ(orbit->transform().position(), p);
}

}  // namespace
}  // namespace lh::test
