/*
 * Each step() brings Bullet's copies in line with the PhysicsWorld, runs the simulation once and
 * writes the new poses and velocities back. Solid bodies come first; only if there is at least one
 * are the other solid shapes mirrored as obstacles and the simulation run. Both kinds of copy get
 * their geometry from makeShape and are rebuilt when a stored key or version no longer matches.
 * Slots share the world's shape and body indices, and an object leaves the dynamics world before
 * its memory is freed.
 */
#include "engine/physics/SolidBodySolver.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cstring>

namespace lh {
namespace {

btVector3 bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
// Bullet's quaternion constructor takes w last and glm's takes it first, hence the different order
// in the two directions.
btQuaternion bt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }

// btMatrix3x3 takes its elements row by row while glm stores columns, so the first row is the x of
// all three columns.
btMatrix3x3 bt(const glm::mat3& m) {
  return {m[0].x, m[1].x, m[2].x, m[0].y, m[1].y, m[2].y, m[0].z, m[1].z, m[2].z};
}

uint64_t mix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h;
}

uint64_t bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

constexpr float kFriction = 0.6f;  // the engine's default surface

}  // namespace

SolidBodySolver::SolidBodySolver(PhysicsWorld& world)
    : world_(world),
      dispatcher_(&config_),
      dynamics_(&dispatcher_, &broadphase_, &constraintSolver_, &config_) {
  dynamics_.setGravity(bt(world.gravity));
}

// Members are destroyed in reverse order, so the slots would go before dynamics_ and leave it
// pointing at freed objects. Dropping each one here unregisters it first.
SolidBodySolver::~SolidBodySolver() {
  for (uint32_t i = 0; i < obstacles_.size(); ++i) dropObstacle(i);
  for (uint32_t i = 0; i < solids_.size(); ++i) dropSolid(i);
}

// Builds the Bullet shape for w and its world placement. out.shape stays null for a missing or
// empty mesh, so callers must check it.
void SolidBodySolver::makeShape(const WorldShape& w, OwnedShape& out, btTransform& where) {
  where.setIdentity();
  switch (w.kind) {
    case ShapeKind::Sphere:
      out.shape = std::make_unique<btSphereShape>(w.radius);
      where.setOrigin(bt(w.p0));
      break;
    case ShapeKind::Capsule: {
      const glm::vec3 axis = w.p1 - w.p0;
      const float len = glm::length(axis);
      // Bullet's capsule stands along y and its height leaves out the caps, so the segment length
      // fits as it is: p0 (0,0,0) and p1 (0,2,0) give height 2, centred at (0,1,0).
      out.shape = std::make_unique<btCapsuleShape>(w.radius, len);
      where.setOrigin(bt((w.p0 + w.p1) * 0.5f));
      // A segment without length has no direction, and dividing by it would give NaN, so the
      // identity rotation stays.
      if (len > 1e-6f) where.setRotation(bt(glm::rotation(glm::vec3(0, 1, 0), axis / len)));
      break;
    }
    case ShapeKind::Box:
      out.shape = std::make_unique<btBoxShape>(bt(w.half));
      where.setOrigin(bt(w.p0));
      where.setBasis(bt(w.axes));
      break;
    case ShapeKind::Mesh: {
      if (!w.mesh || w.mesh->empty()) break;
      // Vertices are already in world space, so the placement stays identity. Both arrays must be
      // full before their pointers are taken below: Bullet reads them in place, and later growth
      // would move them.
      for (const glm::vec3& v : w.mesh->vertices()) out.vertices.insert(out.vertices.end(), {v.x, v.y, v.z});
      for (uint32_t i : w.mesh->indices()) out.indices.push_back(static_cast<int>(i));
      out.meshArray = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(out.indices.size() / 3), out.indices.data(), 3 * sizeof(int),
          static_cast<int>(out.vertices.size() / 3), out.vertices.data(), 3 * sizeof(float));
      out.shape = std::make_unique<btBvhTriangleMeshShape>(out.meshArray.get(), true);
      break;
    }
  }
}

void SolidBodySolver::dropObstacle(uint32_t index) {
  if (index >= obstacles_.size() || !obstacles_[index]) return;
  if (obstacles_[index]->object) dynamics_.removeCollisionObject(obstacles_[index]->object.get());
  obstacles_[index].reset();
}

void SolidBodySolver::dropSolid(uint32_t index) {
  if (index >= solids_.size() || !solids_[index]) return;
  if (solids_[index]->body) dynamics_.removeRigidBody(solids_[index]->body.get());
  solids_[index].reset();
}

void SolidBodySolver::forgetShape(uint32_t index) { dropObstacle(index); }
void SolidBodySolver::forgetBody(uint32_t index) { dropSolid(index); }

// Makes a new rigid body from the enabled, non-trigger, non-mesh shapes. Returns false, with no
// body left, when none qualifies. The old body is freed before the shapes it points to.
bool SolidBodySolver::buildSolid(uint32_t bodyIndex, Solid& solid) {
  const PhysicsWorld::Body& b = world_.bodies_[bodyIndex];
  if (solid.body) dynamics_.removeRigidBody(solid.body.get());
  solid.body.reset();
  solid.owned = OwnedShape{};
  auto compound = std::make_unique<btCompoundShape>();
  const glm::quat inv = glm::inverse(b.rotation);
  int layer = -1;
  for (uint32_t si : b.shapes) {
    const PhysicsWorld::Shape& s = world_.shapes_[si];
    if (!s.desc.enabled || s.desc.isTrigger) continue;
    if (s.desc.kind == ShapeKind::Mesh) {
      if (!warnedMeshPart_) log::warn("physics: a mesh shape cannot move with a body; it is left out");
      warnedMeshPart_ = true;
      continue;
    }
    OwnedShape part;
    btTransform where;
    makeShape(s.world, part, where);
    if (!part.shape) continue;
    // From world space into the body's space.
    btTransform toBody;
    toBody.setIdentity();
    toBody.setRotation(bt(inv));
    // Together with the rotation this maps x to inv * (x - position). Without rotation, a body at
    // (5,0,0) and a part at (6,0,0) give the local offset (1,0,0).
    toBody.setOrigin(bt(inv * -b.position));
    compound->addChildShape(toBody * where, part.shape.get());
    // The compound holds only raw pointers to its children, so they must be owned here for as long
    // as it lives.
    solid.owned.children.push_back(std::move(part.shape));
    // Bullet filters per body, so the first part used sets the layer for the whole compound.
    if (layer < 0) layer = s.desc.layer;
  }
  if (compound->getNumChildShapes() == 0) return false;
  btVector3 inertia(0, 0, 0);
  compound->calculateLocalInertia(b.desc.mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(b.desc.mass, nullptr, compound.get(), inertia);
  info.m_friction = kFriction;
  info.m_restitution = 0.0f;
  solid.body = std::make_unique<btRigidBody>(info);
  // Gravity is set per body in step(); without this flag addRigidBody would apply the dynamics
  // world's gravity.
  solid.body->setFlags(solid.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  // A sleeping body would not be woken by the velocity and force that step() sets on it.
  solid.body->setActivationState(DISABLE_DEACTIVATION);
  solid.owned.shape = std::move(compound);
  solid.mass = b.desc.mass;
  solid.group = static_cast<int>(1u << layer);
  solid.mask = static_cast<int>(world_.collisionMask(layer));
  btTransform t;
  t.setIdentity();
  t.setOrigin(bt(b.position));
  t.setRotation(bt(b.rotation));
  solid.body->setWorldTransform(t);
  solid.body->setInterpolationWorldTransform(t);
  solid.body->setAngularVelocity(bt(b.angularVelocity));
  dynamics_.addRigidBody(solid.body.get(), solid.group, solid.mask);
  return true;
}

// solidBody is indexed by body and non-zero for those Bullet moves. Their shapes are left out, or
// a body would collide with a fixed copy of itself.
void SolidBodySolver::syncObstacles(const std::vector<char>& solidBody) {
  if (obstacles_.size() < world_.shapes_.size()) obstacles_.resize(world_.shapes_.size());
  for (uint32_t i = 0; i < world_.shapes_.size(); ++i) {
    const PhysicsWorld::Shape& s = world_.shapes_[i];
    const bool wanted = s.alive && s.desc.enabled && !s.desc.isTrigger &&
                        (s.body == PhysicsWorld::kNone || !solidBody[s.body]);
    std::unique_ptr<Obstacle>& slot = obstacles_[i];
    if (!wanted) {
      if (slot) dropObstacle(i);
      continue;
    }
    const int group = static_cast<int>(1u << s.desc.layer);
    const int mask = static_cast<int>(world_.collisionMask(s.desc.layer));
    // Mesh vertices are baked in world space, so a moved mesh needs a new shape, while the other
    // kinds get a new transform below.
    const bool rebuild = !slot || slot->descVersion != s.descVersion ||
                         (s.desc.kind == ShapeKind::Mesh && slot->changedStep != s.changedStep) ||
                         slot->group != group || slot->mask != mask;
    if (rebuild) {
      dropObstacle(i);
      slot = std::make_unique<Obstacle>();
      btTransform where;
      makeShape(s.world, slot->owned, where);
      slot->descVersion = s.descVersion;
      slot->changedStep = s.changedStep;
      slot->group = group;
      slot->mask = mask;
      // The slot stays with its versions recorded, so an empty mesh is not tried again until
      // something changes.
      if (!slot->owned.shape) continue;
      slot->object = std::make_unique<btCollisionObject>();
      slot->object->setCollisionShape(slot->owned.shape.get());
      slot->object->setWorldTransform(where);
      slot->object->setFriction(kFriction);
      slot->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
      dynamics_.addCollisionObject(slot->object.get(), group, mask);
    } else if (slot->changedStep != s.changedStep && slot->object) {
      OwnedShape scratch;
      btTransform where;
      // Only the place changed; the transform is all Bullet needs.
      if (s.desc.kind == ShapeKind::Sphere) {
        where.setIdentity();
        where.setOrigin(bt(s.world.p0));
      } else {
        makeShape(s.world, scratch, where);
      }
      slot->object->setWorldTransform(where);
      slot->changedStep = s.changedStep;
    }
  }
}

void SolidBodySolver::step(float dt) {
  auto& bodies = world_.bodies_;
  solidScratch_.assign(bodies.size(), 0);
  if (solids_.size() < bodies.size()) solids_.resize(bodies.size());
  bool any = false;
  for (uint32_t bi = 0; bi < bodies.size(); ++bi) {
    PhysicsWorld::Body& b = bodies[bi];
    const bool solid = b.alive && world_.isSolidBody(b);
    if (!solid) {
      if (solids_[bi]) dropSolid(bi);
      continue;
    }
    uint64_t key = mix(0, b.shapes.size());
    for (uint32_t si : b.shapes) {
      const PhysicsWorld::Shape& s = world_.shapes_[si];
      key = mix(key, si);
      key = mix(key, s.descVersion);
      key = mix(mix(mix(key, bits(s.bodyOffset.x)), bits(s.bodyOffset.y)), bits(s.bodyOffset.z));
      key = mix(mix(key, bits(s.bodyTurn.x)), bits(s.bodyTurn.w));
    }
    key = mix(key, world_.collisionMask(world_.shapes_[b.shapes.front()].desc.layer));
    std::unique_ptr<Solid>& slot = solids_[bi];
    if (!slot) slot = std::make_unique<Solid>();
    if (slot->partsKey != key || !slot->body) {
      slot->partsKey = key;
      // On failure the body's solidScratch_ entry stays 0, so syncObstacles treats its shapes as
      // fixed. A body with only mesh shapes ends up this way.
      if (!buildSolid(bi, *slot)) {
        dropSolid(bi);
        continue;
      }
    }
    btRigidBody& rb = *slot->body;
    if (slot->mass != b.desc.mass) {
      btVector3 inertia(0, 0, 0);
      rb.getCollisionShape()->calculateLocalInertia(b.desc.mass, inertia);
      rb.setMassProps(b.desc.mass, inertia);
      slot->mass = b.desc.mass;
    }
    // Bullet otherwise carries on from its own pose, so a position set from outside reaches it
    // only through this flag or a rebuild.
    if (b.teleported) {
      btTransform t;
      t.setIdentity();
      t.setOrigin(bt(b.position));
      t.setRotation(bt(b.rotation));
      rb.setWorldTransform(t);
      rb.setInterpolationWorldTransform(t);
      b.teleported = false;
    }
    // impulse is added directly as a change of velocity, while force goes to Bullet, which divides
    // it by mass. Both are cleared below so that they act for one step only.
    rb.setLinearVelocity(bt(b.desc.velocity + b.impulse));
    rb.setGravity(b.desc.useGravity ? bt(world_.gravity) : btVector3(0, 0, 0));
    rb.applyCentralForce(bt(b.force));
    b.force = b.impulse = glm::vec3(0.0f);
    solidScratch_[bi] = 1;
    any = true;
  }
  // Obstacles may fall behind while no solid body exists; their stored versions let the next
  // syncObstacles catch up.
  if (!any) return;
  syncObstacles(solidScratch_);
  // With zero substeps allowed, Bullet takes one step of dt itself instead of splitting it into
  // fixed steps.
  dynamics_.stepSimulation(dt, 0);
  for (uint32_t bi = 0; bi < bodies.size(); ++bi) {
    if (!solidScratch_[bi]) continue;
    PhysicsWorld::Body& b = bodies[bi];
    const btRigidBody& rb = *solids_[bi]->body;
    const btTransform& t = rb.getWorldTransform();
    const glm::vec3 position = toGlm(t.getOrigin());
    // Must be taken before b.position is overwritten; it becomes the sweep of the body's shapes
    // for this step.
    const glm::vec3 move = position - b.position;
    b.position = position;
    b.rotation = glm::normalize(toGlm(t.getRotation()));
    b.desc.velocity = toGlm(rb.getLinearVelocity());
    b.angularVelocity = toGlm(rb.getAngularVelocity());
    for (uint32_t si : b.shapes) {
      PhysicsWorld::Shape& s = world_.shapes_[si];
      world_.placeOnBody(s, b);
      s.sweep = move;
      s.sweepStep = world_.step_;
    }
  }
}

}  // namespace lh
