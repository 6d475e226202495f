#pragma once
// PhysicsWorld: the engine's physics without scene objects. It owns collision shapes placed in
// the world, rigid bodies that carry them, the layer collision matrix, the trigger contacts of
// the last step and the spatial queries (rays, sphere and box overlaps).
//
// Trigger contacts are found by our own broad phase (a grid over the lane) and exact shape
// tests: pairs are filtered by layer before any test, shapes that did not move keep their last
// answer, and shapes carried fast by their body are swept over the step so that a bullet cannot
// pass through a body part between two steps. Bullet is used for what it does well: the
// dynamics of solid bodies that rest on and bounce off solid geometry.

#include "engine/physics/BroadphaseGrid.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/physics/TriangleMesh.h"
#include "engine/physics/TriggerPairTable.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace lh {

class SolidBodySolver;

struct ShapeId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 = no shape
  bool valid() const { return generation != 0; }
  friend bool operator==(ShapeId a, ShapeId b) = default;
};

struct BodyId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 = no body
  bool valid() const { return generation != 0; }
  friend bool operator==(BodyId a, BodyId b) = default;
};

// Where an object stands: its world position, rotation and (lossy) scale.
struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
  friend bool operator==(const Pose& a, const Pose& b) = default;
};

// A shape in its object's space; the object's pose places it in the world.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Sphere;
  glm::vec3 center{0.0f};  // offset in the object's space, scaled with it
  float radius = 0.5f;     // sphere and capsule, object units, >= 0
  float height = 2.0f;     // capsule length including both caps, object units
  int direction = 1;       // capsule axis in object space: 0 = x, 1 = y, 2 = z
  glm::vec3 size{1.0f};    // box edge lengths, object units
  std::shared_ptr<const TriangleMesh> mesh;  // Mesh shapes, in object space
  int layer = 0;           // 0-31
  bool isTrigger = false;  // triggers report contacts and never push anything
  bool enabled = true;
  // Who hears of a contact: a pair is made only when one side listens for the other (its
  // listenTags hold one of the other's tags, or its listenLayers the other's layer), before
  // any shape test. The defaults make every pair the layer matrix allows.
  uint64_t tags = ~uint64_t{0};        // the shape's own tag bits
  uint64_t listenTags = ~uint64_t{0};
  uint32_t listenLayers = ~uint32_t{0};
  void* user = nullptr;    // the caller's object (a collider component)
  uint64_t owner = 0;      // shapes with the same non-zero owner never pair
};

// The shape placed in the world by the pose. Mesh shapes come back without triangles (the world
// keeps its own transformed copy of those).
WorldShape placeShape(const ShapeDesc& desc, const Pose& pose);

struct BodyDesc {
  float mass = 1.0f;         // kilograms, > 0
  bool isKinematic = false;  // moved only by its pose, never by forces or gravity
  bool useGravity = true;
  glm::vec3 velocity{0.0f};  // units per second
};

enum class ForceMode {
  Force,           // newtons, spread over the step (the default)
  Acceleration,    // units per second squared, over the step, mass ignored
  Impulse,         // newton-seconds, at once
  VelocityChange,  // units per second, at once, mass ignored
};

// Whether a query reports trigger shapes.
enum class TriggerQuery { UseGlobal, Ignore, Collide };

struct TriggerEvent {
  ShapeId a, b;
  bool enter = true;  // false: the contact ended
};

struct ShapeHit {
  ShapeId shape;
  void* user = nullptr;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0.0f;
};

class PhysicsWorld {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- shapes
  ShapeId addShape(const ShapeDesc& desc, const Pose& pose);
  void removeShape(ShapeId id);
  bool alive(ShapeId id) const;
  // Moves the shape's object there at once (a teleport: nothing is swept).
  void setShapePose(ShapeId id, const Pose& pose);
  void setShapeDesc(ShapeId id, const ShapeDesc& desc);
  // A shape switched on again counts as a new contact for everything it touches; switching it
  // off ends its contacts without a leave.
  void setShapeEnabled(ShapeId id, bool enabled);
  const ShapeDesc* shapeDesc(ShapeId id) const;
  const WorldShape* worldShape(ShapeId id) const;
  Bounds shapeBounds(ShapeId id) const;
  Pose shapePose(ShapeId id) const;
  void* shapeUser(ShapeId id) const;
  size_t shapeCount() const { return liveShapes_; }

  // --- bodies
  BodyId addBody(const BodyDesc& desc, const Pose& pose);
  void removeBody(BodyId id);  // its shapes stay where they are
  // Makes room for `count` bodies alive at once (each with a couple of shapes), so that
  // adding bodies up to that many allocates nothing. Bodies are handed out as before.
  void reserveBodies(size_t count);
  bool alive(BodyId id) const;
  // The shape moves with the body from now on, keeping its offset from the body.
  void attach(ShapeId shape, BodyId body);
  void detach(ShapeId shape);
  void setBodyPose(BodyId id, const glm::vec3& position, const glm::quat& rotation);
  glm::vec3 bodyPosition(BodyId id) const;
  glm::quat bodyRotation(BodyId id) const;
  glm::vec3 velocity(BodyId id) const;
  void setVelocity(BodyId id, const glm::vec3& v);
  void addForce(BodyId id, const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void setKinematic(BodyId id, bool kinematic);
  void setUseGravity(BodyId id, bool useGravity);
  void setMass(BodyId id, float mass);
  bool isKinematic(BodyId id) const;
  bool usesGravity(BodyId id) const;
  float mass(BodyId id) const;

  // --- settings
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers = true;
  void ignoreLayerCollision(int a, int b, bool ignore = true);
  bool layersIgnored(int a, int b) const;
  uint32_t collisionMask(int layer) const;

  // --- simulation
  // One fixed step of `dt` seconds: bodies move, then the trigger contacts are brought up to
  // date. The contacts that began or ended are in triggerEvents() until the next step.
  void step(float dt);
  const std::vector<TriggerEvent>& triggerEvents() const { return events_; }
  uint32_t stepCount() const { return step_; }

  // --- queries (against the shapes where they stand now)
  bool raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
               uint32_t layerMask, ShapeHit& hit,
               TriggerQuery triggers = TriggerQuery::UseGlobal) const;
  // Every shape the ray meets, nearest first.
  size_t raycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                    uint32_t layerMask, std::vector<ShapeHit>& hits,
                    TriggerQuery triggers = TriggerQuery::UseGlobal) const;
  size_t overlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                       std::vector<ShapeId>& found,
                       TriggerQuery triggers = TriggerQuery::UseGlobal) const;
  size_t overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                    const glm::quat& rotation, uint32_t layerMask, std::vector<ShapeId>& found,
                    TriggerQuery triggers = TriggerQuery::UseGlobal) const;
  size_t overlapShape(const WorldShape& shape, uint32_t layerMask, std::vector<ShapeId>& found,
                      TriggerQuery triggers = TriggerQuery::UseGlobal) const;

 private:
  static constexpr uint32_t kNone = ~0u;

  struct Shape {
    ShapeDesc desc;
    Pose pose;                   // of the shape's object
    WorldShape world;
    Bounds bounds;               // of `world`
    std::unique_ptr<TriangleMesh> worldMesh;  // Mesh shapes: the triangles in world space
    uint32_t generation = 1;
    uint32_t serial = 0;         // moves on each time the shape is switched on
    uint32_t changedStep = 0;    // step in which it last moved or changed
    uint32_t descVersion = 0;    // moves on when its form, layer, switch or body changes
    uint32_t sweepStep = 0;      // step whose body motion `sweep` holds
    glm::vec3 sweep{0.0f};       // how far its body carried it in that step
    uint32_t body = kNone;
    glm::vec3 bodyOffset{0.0f};  // object position relative to the body, in body space
    glm::quat bodyTurn{1.0f, 0.0f, 0.0f, 0.0f};  // object rotation relative to the body
    bool alive = false;
  };

  struct Body {
    BodyDesc desc;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 angularVelocity{0.0f};  // radians per second (solid bodies only)
    glm::vec3 force{0.0f};            // newtons, summed until the next step
    glm::vec3 impulse{0.0f};          // velocity change waiting for the next step
    std::vector<uint32_t> shapes;
    uint32_t generation = 1;
    bool teleported = true;           // pose set from outside since the last step
    bool alive = false;
  };

  friend class SolidBodySolver;

  Shape* shapeAt(ShapeId id);
  const Shape* shapeAt(ShapeId id) const;
  Body* bodyAt(BodyId id);
  const Body* bodyAt(BodyId id) const;
  void updateWorldShape(Shape& s);
  void markChanged(Shape& s);
  void placeOnBody(Shape& s, const Body& b);
  bool isSolidBody(const Body& b) const;
  void integrate(float dt);
  void findTriggerContacts();
  bool shapesTouch(const Shape& a, const Shape& b) const;
  bool passesTriggerRule(const Shape& s, TriggerQuery q) const;
  void ensureQueryGrid() const;
  void rebuildGrid(bool withSweeps) const;

  std::vector<Shape> shapes_;
  std::vector<uint32_t> freeShapes_;
  std::vector<Body> bodies_;
  std::vector<uint32_t> freeBodies_;
  size_t liveShapes_ = 0;
  std::array<uint32_t, kLayerCount> layerMasks_;
  uint32_t step_ = 0;            // steps taken
  bool inStep_ = false;
  uint32_t matrixChangedStep_ = 0;
  TriggerPairTable pairs_;
  std::vector<TriggerEvent> events_;
  std::unique_ptr<SolidBodySolver> solver_;
  // The broad phase of the last step, reused by queries until a shape changes.
  mutable BroadphaseGrid grid_;
  mutable std::vector<BroadphaseGrid::Item> gridItems_;
  mutable bool gridDirty_ = true;
  mutable bool warnedNotFinite_ = false;
};

}  // namespace lh
