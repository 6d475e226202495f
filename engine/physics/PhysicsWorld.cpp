/*
 * Keeps shapes and bodies in slot arrays addressed by index and generation, moves them step by
 * step and answers ray and overlap queries. A step integrates the free bodies here and leaves the
 * solid ones to SolidBodySolver, then builds a grid over the swept bounds and turns trigger pairs
 * into enter and exit events. Changes to a shape stamp changedStep, which tells the pair search
 * which old answers still hold, and set gridDirty_, which makes the next query rebuild the grid. A
 * serial tells one enabled life of a slot from the next, so contacts do not carry over.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/physics/SolidBodySolver.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace lh {
namespace {

// Equal up to float rounding (a pose that went through a transform and back).
bool nearlyEqual(const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 d = glm::abs(a - b);
  // The tolerance grows with the value but does not fall below 1e-6: at 500 it is 0.0005, at 0.2
  // it is 0.000001. A NaN fails the comparison below, so such a vector counts as different.
  const glm::vec3 tol = glm::max(glm::abs(a), glm::vec3(1.0f)) * 1e-6f;
  return d.x <= tol.x && d.y <= tol.y && d.z <= tol.z;
}

// Quaternions are compared part by part, so q and -q, though the same rotation, count as
// different. That costs a needless update but loses no change.
bool samePose(const Pose& a, const Pose& b) {
  return nearlyEqual(a.position, b.position) && nearlyEqual(a.scale, b.scale) &&
         std::fabs(a.rotation.w - b.rotation.w) <= 1e-6f &&
         nearlyEqual(glm::vec3(a.rotation.x, a.rotation.y, a.rotation.z),
                     glm::vec3(b.rotation.x, b.rotation.y, b.rotation.z));
}

bool finite(const Bounds& b) {
  return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) &&
         std::isfinite(b.max.x) && std::isfinite(b.max.y) && std::isfinite(b.max.z);
}

float maxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// The smallest motion that can carry the shape past something: half its thinnest size.
float sweepStepLength(const WorldShape& s) {
  if (s.rounded()) return 0.5f * s.radius;
  if (s.kind == ShapeKind::Box) return 0.5f * std::min({s.half.x, s.half.y, s.half.z});
  // A mesh has no thinnest size. With infinity no motion exceeds the step length, so shapesTouch
  // tests a mesh mover at its final place only.
  return std::numeric_limits<float>::infinity();
}

// Moves the two points only. World mesh triangles would stay where they are, which is why a mesh
// must not be sampled this way.
WorldShape shifted(const WorldShape& s, const glm::vec3& by) {
  WorldShape out = s;
  out.p0 += by;
  out.p1 += by;
  return out;
}

}  // namespace

// Each layer starts out colliding with all layers, itself included.
PhysicsWorld::PhysicsWorld() { layerMasks_.fill(kAllLayers); }
// Defined here, where SolidBodySolver is a complete type, as the owning pointer needs in order to
// delete it.
PhysicsWorld::~PhysicsWorld() = default;

// --- shapes ---------------------------------------------------------------------------------

PhysicsWorld::Shape* PhysicsWorld::shapeAt(ShapeId id) {
  // Gives nullptr for an id out of range, a freed slot or an older generation. The pointer is good
  // only until shapes_ grows.
  if (!id.valid() || id.index >= shapes_.size()) return nullptr;
  Shape& s = shapes_[id.index];
  return s.alive && s.generation == id.generation ? &s : nullptr;
}
const PhysicsWorld::Shape* PhysicsWorld::shapeAt(ShapeId id) const {
  return const_cast<PhysicsWorld*>(this)->shapeAt(id);
}

void PhysicsWorld::markChanged(Shape& s) {
  // An edit between steps belongs to the coming step, because the last one has already searched
  // for contacts: after step 7 it is stamped 8, the same as a move made during step 8.
  s.changedStep = inStep_ ? step_ : step_ + 1;
  gridDirty_ = true;
}

WorldShape placeShape(const ShapeDesc& d, const Pose& p) {
  const glm::mat3 rot = glm::mat3_cast(p.rotation);
  // The offset is scaled along the object's own axes before it is turned: a center of (1, 0, 0)
  // with scale 2 and a quarter turn about y ends 2 units along negative z.
  const glm::vec3 center = p.position + rot * (d.center * p.scale);
  const glm::vec3 absScale = glm::abs(p.scale);
  WorldShape w;
  w.kind = d.kind;
  switch (d.kind) {
    case ShapeKind::Sphere:
      w.p0 = w.p1 = center;
      // A sphere cannot stretch, so the largest axis decides: radius 0.5 under scale (1, 3, 2)
      // becomes 1.5. A negative radius counts as zero.
      w.radius = std::max(d.radius, 0.0f) * std::max({absScale.x, absScale.y, absScale.z});
      break;
    case ShapeKind::Capsule: {
      // Clamped because it indexes the scale and the columns of the rotation. The radius grows
      // with the larger of the two cross axes, the height with the capsule's own axis.
      const int axis = std::clamp(d.direction, 0, 2);
      const int o1 = (axis + 1) % 3, o2 = (axis + 2) % 3;
      w.radius = std::max(d.radius, 0.0f) * maxAbs(absScale[o1], absScale[o2]);
      const float height = std::max(d.height, 0.0f) * absScale[axis];
      // The height includes the round ends: height 2 with radius 0.5 leaves a half segment of 0.5.
      // When the ends use up the whole height, both points meet and the capsule is a sphere.
      const float halfSegment = std::max(height * 0.5f - w.radius, 0.0f);
      const glm::vec3 dir = rot[axis];
      w.p0 = center - dir * halfSegment;
      w.p1 = center + dir * halfSegment;
      break;
    }
    case ShapeKind::Box:
      w.p0 = w.p1 = center;
      w.axes = rot;
      // The absolute value keeps the half extents positive under a mirrored scale.
      w.half = glm::abs(d.size * p.scale) * 0.5f;
      break;
    case ShapeKind::Mesh:
      // The triangles are not set here, because a WorldShape only points at a mesh;
      // updateWorldShape makes the placed copy that the shape owns.
      w.p0 = w.p1 = p.position;
      break;
  }
  return w;
}

void PhysicsWorld::updateWorldShape(Shape& s) {
  s.world = placeShape(s.desc, s.pose);
  if (s.desc.kind == ShapeKind::Mesh) {
    if (s.desc.mesh) {
      const Pose& p = s.pose;
      glm::mat4 m = glm::translate(glm::mat4(1.0f), p.position) * glm::mat4_cast(p.rotation);
      m = glm::scale(m, p.scale);
      s.worldMesh = std::make_unique<TriangleMesh>(s.desc.mesh->transformed(m));
      // A raw pointer into worldMesh. placeShape has just returned a fresh WorldShape, so it has
      // to be set again each time.
      s.world.mesh = s.worldMesh.get();
    } else {
      s.worldMesh.reset();
    }
  }
  // A mesh shape without triangles gets a single point as its bounds, so boundsOf is not asked to
  // measure a missing mesh.
  s.bounds = s.world.kind == ShapeKind::Mesh && !s.world.mesh
                 ? Bounds{s.pose.position, s.pose.position}
                 : geom::boundsOf(s.world);
}

ShapeId PhysicsWorld::addShape(const ShapeDesc& desc, const Pose& pose) {
  uint32_t index;
  if (!freeShapes_.empty()) {
    index = freeShapes_.back();
    freeShapes_.pop_back();
  } else {
    index = static_cast<uint32_t>(shapes_.size());
    shapes_.emplace_back();
  }
  // Taken only after emplace_back, which may move the whole array.
  Shape& s = shapes_[index];
  s.desc = desc;
  // The layer is both a shift count and an index into layerMasks_, so it has to stay within 0 to
  // 31.
  s.desc.layer = std::clamp(desc.layer, 0, kLayerCount - 1);
  s.pose = pose;
  s.alive = true;
  s.body = kNone;
  // Forget the sweep of the slot's former shape, or it could be taken for motion of the new one.
  s.sweepStep = 0;
  ++s.serial;  // a new life: nothing it touches was touched by it before
  ++s.descVersion;
  updateWorldShape(s);
  markChanged(s);
  ++liveShapes_;
  return {index, s.generation};
}

void PhysicsWorld::removeShape(ShapeId id) {
  Shape* s = shapeAt(id);
  if (!s) return;
  // Detach while the id still resolves; later it would find nothing, and the body would keep the
  // index of a dead slot.
  detach(id);
  if (solver_) solver_->forgetShape(id.index);
  s->alive = false;
  s->worldMesh.reset();
  s->desc.mesh.reset();
  s->desc.user = nullptr;
  // Old ids stop matching from here on. On wrapping round the generation goes to 1, not 0.
  if (++s->generation == 0) s->generation = 1;
  freeShapes_.push_back(id.index);
  --liveShapes_;
  gridDirty_ = true;
}

bool PhysicsWorld::alive(ShapeId id) const { return shapeAt(id) != nullptr; }

void PhysicsWorld::setShapePose(ShapeId id, const Pose& pose) {
  Shape* s = shapeAt(id);
  // An unchanged pose returns before the stamp, so the shape's pairs can keep their last answer
  // and the grid need not be rebuilt.
  if (!s || samePose(s->pose, pose)) return;
  s->pose = pose;
  if (s->body != kNone) {  // the object moved on its body: keep the new offset
    const Body& b = bodies_[s->body];
    // The reverse of placeOnBody: with an unturned body at (10, 0, 0) and the shape at (12, 0, 0),
    // the offset is (2, 0, 0).
    const glm::quat inv = glm::inverse(b.rotation);
    s->bodyOffset = inv * (pose.position - b.position);
    s->bodyTurn = inv * pose.rotation;
  }
  updateWorldShape(*s);
  markChanged(*s);
}

void PhysicsWorld::setShapeDesc(ShapeId id, const ShapeDesc& desc) {
  Shape* s = shapeAt(id);
  if (!s) return;
  const bool wasEnabled = s->desc.enabled;
  s->desc = desc;
  s->desc.layer = std::clamp(desc.layer, 0, kLayerCount - 1);
  // Only going from off to on starts a new life. A change of size, layer or tags keeps the serial,
  // so existing contacts go on if the shapes still touch.
  if (desc.enabled && !wasEnabled) ++s->serial;
  // Raised for edits to the description, the body link or the kinematic flag; a mere change of
  // pose leaves it alone.
  ++s->descVersion;
  updateWorldShape(*s);
  markChanged(*s);
}

void PhysicsWorld::setShapeEnabled(ShapeId id, bool enabled) {
  Shape* s = shapeAt(id);
  if (!s || s->desc.enabled == enabled) return;
  s->desc.enabled = enabled;
  if (enabled) ++s->serial;
  ++s->descVersion;
  markChanged(*s);
}

const ShapeDesc* PhysicsWorld::shapeDesc(ShapeId id) const {
  const Shape* s = shapeAt(id);
  return s ? &s->desc : nullptr;
}
const WorldShape* PhysicsWorld::worldShape(ShapeId id) const {
  const Shape* s = shapeAt(id);
  return s ? &s->world : nullptr;
}
Bounds PhysicsWorld::shapeBounds(ShapeId id) const {
  const Shape* s = shapeAt(id);
  return s ? s->bounds : Bounds{};
}
Pose PhysicsWorld::shapePose(ShapeId id) const {
  const Shape* s = shapeAt(id);
  return s ? s->pose : Pose{};
}
void* PhysicsWorld::shapeUser(ShapeId id) const {
  const Shape* s = shapeAt(id);
  return s ? s->desc.user : nullptr;
}

// --- bodies ---------------------------------------------------------------------------------

PhysicsWorld::Body* PhysicsWorld::bodyAt(BodyId id) {
  if (!id.valid() || id.index >= bodies_.size()) return nullptr;
  Body& b = bodies_[id.index];
  return b.alive && b.generation == id.generation ? &b : nullptr;
}
const PhysicsWorld::Body* PhysicsWorld::bodyAt(BodyId id) const {
  return const_cast<PhysicsWorld*>(this)->bodyAt(id);
}

BodyId PhysicsWorld::addBody(const BodyDesc& desc, const Pose& pose) {
  uint32_t index;
  if (!freeBodies_.empty()) {
    index = freeBodies_.back();
    freeBodies_.pop_back();
  } else {
    index = static_cast<uint32_t>(bodies_.size());
    bodies_.emplace_back();
  }
  Body& b = bodies_[index];
  b.desc = desc;
  // Written as a negated test so that NaN is replaced too, along with zero and negative masses.
  // integrate divides by the mass.
  if (!(b.desc.mass > 0.0f)) {
    log::warn("physics: body mass {} is not positive; using 1", desc.mass);
    b.desc.mass = 1.0f;
  }
  b.position = pose.position;
  b.rotation = pose.rotation;
  // The slot may have held another body, so what it gathered is wiped; the starting velocity came
  // in with desc.
  b.angularVelocity = glm::vec3(0.0f);
  b.force = b.impulse = glm::vec3(0.0f);
  b.shapes.clear();
  b.teleported = true;
  b.alive = true;
  return {index, b.generation};
}

void PhysicsWorld::reserveBodies(size_t count) {
  constexpr size_t kShapesPerBody = 2;
  const size_t from = bodies_.size();
  if (count <= from) return;
  bodies_.reserve(count);
  for (size_t i = from; i < count; ++i) bodies_.emplace_back().shapes.reserve(kShapesPerBody);
  // The new slots go under the recycled ones, lowest index taken first: the same order in
  // which growing one by one would have handed them out.
  freeBodies_.reserve(count);
  std::vector<uint32_t> fresh;
  // addBody takes from the back, so the indices are listed downwards: growing from 3 slots to 6
  // gives 5, 4, 3, and 3 is handed out first. Recycled slots stay at the back and go before all of
  // these.
  for (size_t i = count; i-- > from;) fresh.push_back(static_cast<uint32_t>(i));
  freeBodies_.insert(freeBodies_.begin(), fresh.begin(), fresh.end());
}

void PhysicsWorld::removeBody(BodyId id) {
  Body* b = bodyAt(id);
  if (!b) return;
  // The shapes live on where they are, without a body. Plain indices are enough here, because
  // removeShape detaches a shape before its slot can be reused.
  for (uint32_t si : b->shapes) {
    Shape& s = shapes_[si];
    s.body = kNone;
    ++s.descVersion;
  }
  b->shapes.clear();
  // The solver is told before the slot goes on the free list, so a later body with the same index
  // does not meet the old one's state.
  if (solver_) solver_->forgetBody(id.index);
  b->alive = false;
  if (++b->generation == 0) b->generation = 1;
  freeBodies_.push_back(id.index);
}

bool PhysicsWorld::alive(BodyId id) const { return bodyAt(id) != nullptr; }

void PhysicsWorld::attach(ShapeId shape, BodyId body) {
  Shape* s = shapeAt(shape);
  Body* b = bodyAt(body);
  if (!s || !b) return;
  // Attaching to the same body again changes nothing, so the offset survives repeated calls.
  if (s->body == body.index) return;
  detach(shape);
  s->body = body.index;
  // Attaching does not move the shape: the offset is measured from the two present poses, so both
  // have to be current at this point.
  const glm::quat inv = glm::inverse(b->rotation);
  s->bodyOffset = inv * (s->pose.position - b->position);
  s->bodyTurn = inv * s->pose.rotation;
  ++s->descVersion;
  b->shapes.push_back(shape.index);
}

void PhysicsWorld::detach(ShapeId shape) {
  Shape* s = shapeAt(shape);
  if (!s || s->body == kNone) return;
  Body& b = bodies_[s->body];
  b.shapes.erase(std::remove(b.shapes.begin(), b.shapes.end(), shape.index), b.shapes.end());
  s->body = kNone;
  ++s->descVersion;
}

void PhysicsWorld::placeOnBody(Shape& s, const Body& b) {
  // A body has only a position and a rotation; the shape's scale stays as it was last set.
  s.pose.position = b.position + b.rotation * s.bodyOffset;
  s.pose.rotation = b.rotation * s.bodyTurn;
  updateWorldShape(s);
  markChanged(s);
}

void PhysicsWorld::setBodyPose(BodyId id, const glm::vec3& position, const glm::quat& rotation) {
  Body* b = bodyAt(id);
  if (!b) return;
  // A pose that differs only by rounding is dropped, so it does not count as a teleport. The two
  // poses given to samePose differ in rotation alone, which is all it has left to compare.
  if (nearlyEqual(b->position, position) && samePose(Pose{{}, b->rotation}, Pose{{}, rotation}))
    return;
  b->position = position;
  b->rotation = rotation;
  b->teleported = true;
  for (uint32_t si : b->shapes) placeOnBody(shapes_[si], *b);
}

glm::vec3 PhysicsWorld::bodyPosition(BodyId id) const {
  const Body* b = bodyAt(id);
  return b ? b->position : glm::vec3(0.0f);
}
glm::quat PhysicsWorld::bodyRotation(BodyId id) const {
  const Body* b = bodyAt(id);
  return b ? b->rotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}
glm::vec3 PhysicsWorld::velocity(BodyId id) const {
  const Body* b = bodyAt(id);
  return b ? b->desc.velocity : glm::vec3(0.0f);
}
void PhysicsWorld::setVelocity(BodyId id, const glm::vec3& v) {
  if (Body* b = bodyAt(id)) b->desc.velocity = v;
}
void PhysicsWorld::addForce(BodyId id, const glm::vec3& f, ForceMode mode) {
  Body* b = bodyAt(id);
  if (!b || b->desc.isKinematic) return;
  // force is divided by the mass in integrate, so an acceleration is multiplied by it first: 3 on
  // mass 2 is stored as 6 and comes out as 3 again. impulse holds a change of velocity, not a
  // momentum: an Impulse of 10 on mass 2 adds 5.
  switch (mode) {
    case ForceMode::Force: b->force += f; break;
    case ForceMode::Acceleration: b->force += f * b->desc.mass; break;
    case ForceMode::Impulse: b->impulse += f / b->desc.mass; break;
    case ForceMode::VelocityChange: b->impulse += f; break;
  }
}
void PhysicsWorld::setKinematic(BodyId id, bool kinematic) {
  Body* b = bodyAt(id);
  if (!b || b->desc.isKinematic == kinematic) return;
  b->desc.isKinematic = kinematic;
  b->teleported = true;
  // isSolidBody depends on this flag, so the shapes count as edited although their own
  // descriptions are the same.
  for (uint32_t si : b->shapes) ++shapes_[si].descVersion;
}
void PhysicsWorld::setUseGravity(BodyId id, bool useGravity) {
  if (Body* b = bodyAt(id)) b->desc.useGravity = useGravity;
}
void PhysicsWorld::setMass(BodyId id, float mass) {
  // Stricter than addBody, which puts 1 in place of a bad mass; here the caller has to rule it
  // out.
  LH_CHECK(mass > 0.0f, "a body's mass must be positive");
  if (Body* b = bodyAt(id)) b->desc.mass = mass;
}
bool PhysicsWorld::isKinematic(BodyId id) const {
  const Body* b = bodyAt(id);
  return b && b->desc.isKinematic;
}
bool PhysicsWorld::usesGravity(BodyId id) const {
  const Body* b = bodyAt(id);
  return b && b->desc.useGravity;
}
float PhysicsWorld::mass(BodyId id) const {
  const Body* b = bodyAt(id);
  return b ? b->desc.mass : 0.0f;
}

bool PhysicsWorld::isSolidBody(const Body& b) const {
  // Solid means dynamic with at least one enabled shape that is neither trigger nor mesh. A body
  // that carries only triggers is moved by integrate itself and collides with nothing.
  if (b.desc.isKinematic) return false;
  for (uint32_t si : b.shapes) {
    const Shape& s = shapes_[si];
    if (s.desc.enabled && !s.desc.isTrigger && s.desc.kind != ShapeKind::Mesh) return true;
  }
  return false;
}

// --- settings -------------------------------------------------------------------------------

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
  LH_CHECK(a >= 0 && a < kLayerCount && b >= 0 && b < kLayerCount, "layers are 0 to 31");
  // Both rows are written, so the answer is the same whichever layer a lookup starts from:
  // ignoring 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
  if (ignore) {
    layerMasks_[a] &= ~(1u << b);
    layerMasks_[b] &= ~(1u << a);
  } else {
    layerMasks_[a] |= 1u << b;
    layerMasks_[b] |= 1u << a;
  }
  // Makes the next contact search test its pairs afresh, even those where neither shape has moved.
  matrixChangedStep_ = inStep_ ? step_ : step_ + 1;
}

bool PhysicsWorld::layersIgnored(int a, int b) const {
  if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return true;
  return (layerMasks_[a] & (1u << b)) == 0;
}

uint32_t PhysicsWorld::collisionMask(int layer) const {
  return layer >= 0 && layer < kLayerCount ? layerMasks_[layer] : 0u;
}

// --- simulation -----------------------------------------------------------------------------

void PhysicsWorld::step(float dt) {
  // Raised first, so that the stamps made during the step carry its number. Contacts are sought
  // even when dt is 0, so edits made since the last step still produce events.
  ++step_;
  inStep_ = true;
  if (dt > 0.0f) integrate(dt);
  findTriggerContacts();
  inStep_ = false;
}

void PhysicsWorld::integrate(float dt) {
  bool anySolid = false;
  for (uint32_t bi = 0; bi < bodies_.size(); ++bi) {
    Body& b = bodies_[bi];
    if (!b.alive) continue;
    if (b.desc.isKinematic) {
      // Forces gathered before the body became kinematic are dropped, or they would act once it
      // turned dynamic again.
      b.force = b.impulse = glm::vec3(0.0f);
      b.teleported = false;
      continue;
    }
    if (isSolidBody(b)) {  // Bullet moves it below
      anySolid = true;
      continue;
    }
    // Constant acceleration over the step, integrated exactly: a throw follows its parabola.
    const glm::vec3 accel = (b.desc.useGravity ? gravity : glm::vec3(0.0f)) + b.force / b.desc.mass;
    const glm::vec3 v0 = b.desc.velocity + b.impulse;
    // From rest with an acceleration of -10 and dt 0.1, the move is -0.05 and the new velocity -1.
    const glm::vec3 move = v0 * dt + accel * (0.5f * dt * dt);
    b.desc.velocity = v0 + accel * dt;
    b.force = b.impulse = glm::vec3(0.0f);
    b.teleported = false;
    // A body that did not move leaves its shapes unstamped, so their pairs need no new test.
    if (move == glm::vec3(0.0f)) continue;
    b.position += move;
    for (uint32_t si : b.shapes) {
      Shape& s = shapes_[si];
      placeOnBody(s, b);
      s.sweep = move;
      // The sweep counts only while this stamp equals step_, so old sweeps never need clearing.
      s.sweepStep = step_;
    }
  }
  // The solver is made when the first solid body turns up. From then on it runs on each call, even
  // when no solid body is left.
  if (anySolid || solver_) {
    if (!solver_) solver_ = std::make_unique<SolidBodySolver>(*this);
    solver_->step(dt);
  }
}

bool PhysicsWorld::shapesTouch(const Shape& a, const Shape& b) const {
  const glm::vec3 da = a.sweepStep == step_ ? a.sweep : glm::vec3(0.0f);
  const glm::vec3 db = b.sweepStep == step_ ? b.sweep : glm::vec3(0.0f);
  // Equal motion, which includes two shapes at rest, means neither passed the other, so the final
  // places decide.
  if (da == db) return geom::overlap(a.world, b.world);
  // Sweep the faster one over its motion relative to the other.
  const bool aMoves = glm::dot(da, da) >= glm::dot(db, db);
  const Shape& mover = aMoves ? a : b;
  const Shape& other = aMoves ? b : a;
  // other is held at its final place, so the mover began at its own final place minus rel. If a
  // moved 3 and b moved 1 along the same line, rel is 2.
  const glm::vec3 rel = aMoves ? da - db : db - da;
  const float dist = glm::length(rel);
  const float stepLength = sweepStepLength(mover.world);
  // A move this short cannot skip past anything, so the final places are enough. The negated test
  // sends a NaN distance here as well.
  if (!(dist > stepLength)) return geom::overlap(a.world, b.world);
  if (mover.world.kind == ShapeKind::Sphere) {
    WorldShape swept = mover.world;  // a sphere swept along a line is a capsule
    swept.kind = ShapeKind::Capsule;
    // p1 stays at the final place and p0 goes back to the start, so the capsule covers the whole
    // path.
    swept.p0 = mover.world.p0 - rel;
    return geom::overlap(swept, other.world);
  }
  // A box whose smallest half extent is 0.5 has a step length of 0.25, so a move of 1 takes 4
  // samples. Beyond 64 the gaps widen instead, which bounds the cost of very fast shapes.
  const int samples = std::min(64, static_cast<int>(std::ceil(dist / stepLength)));
  // Runs from the start of the move (back is 1) to its end (back is 0), both included, so 4
  // samples make 5 tests.
  for (int i = samples; i >= 0; --i) {
    const float back = static_cast<float>(i) / static_cast<float>(samples);
    if (geom::overlap(shifted(mover.world, -rel * back), other.world)) return true;
  }
  return false;
}

void PhysicsWorld::rebuildGrid(bool withSweeps) const {
  gridItems_.clear();
  for (uint32_t i = 0; i < shapes_.size(); ++i) {
    const Shape& s = shapes_[i];
    if (!s.alive || !s.desc.enabled) continue;
    Bounds b = s.bounds;
    if (!finite(b)) {
      // An object sent to infinity (a broken transform) would wreck the grid for everyone.
      if (!warnedNotFinite_) log::warn("physics: a shape with no finite position is left out");
      warnedNotFinite_ = true;
      continue;
    }
    if (withSweeps && s.sweepStep == step_) {
      // Adds the bounds the shape had before the move, so the grid also offers pairs that met only
      // on the way.
      b.encapsulate(Bounds{s.bounds.min - s.sweep, s.bounds.max - s.sweep});
    }
    BroadphaseGrid::Item item;
    // Grown by the touch tolerance, or shapes that just touch could be lost before the exact test
    // sees them.
    item.bounds = b.expanded(geom::kTouchTolerance);
    item.id = i;
    item.group = 1u << s.desc.layer;
    item.mask = layerMasks_[s.desc.layer];
    item.trigger = s.desc.isTrigger;
    item.tags = s.desc.tags;
    item.listenTags = s.desc.listenTags;
    item.listenLayers = s.desc.listenLayers;
    gridItems_.push_back(item);
  }
  grid_.build(gridItems_);
}

void PhysicsWorld::findTriggerContacts() {
  events_.clear();
  rebuildGrid(true);
  // Queries may use this grid too: the swept bounds only add candidates, which the exact tests
  // then turn down.
  gridDirty_ = false;
  const uint32_t now = step_;
  // A change made between steps already carries this step's number, so it is noticed in this
  // search and no longer in the next.
  const bool matrixChanged = matrixChangedStep_ >= now;
  grid_.forEachPair([&](uint32_t ia, uint32_t ib) {
    const Shape& A = shapes_[ia];
    const Shape& B = shapes_[ib];
    // The cheap refusals come before any geometry: two solids, ignored layers, two shapes of one
    // body, two of one object, two meshes. An owner of 0 means none and matches nobody.
    if (!A.desc.isTrigger && !B.desc.isTrigger) return;
    if ((layerMasks_[A.desc.layer] & (1u << B.desc.layer)) == 0) return;
    if (A.body != kNone && A.body == B.body) return;
    if (A.desc.owner != 0 && A.desc.owner == B.desc.owner) return;
    if (A.desc.kind == ShapeKind::Mesh && B.desc.kind == ShapeKind::Mesh) return;
    TriggerPairTable::Pair p;
    // The smaller index goes first and the serials swap along with it, so a pair has one key
    // whatever order the grid reports it in.
    if (ia < ib) {
      p = {ia, ib, A.serial, B.serial};
    } else {
      p = {ib, ia, B.serial, A.serial};
    }
    if (!matrixChanged && A.changedStep < now && B.changedStep < now) {
      pairs_.keep(p, now);  // neither moved: last step's answer stands
      return;
    }
    if (!shapesTouch(A, B)) return;
    // Only a pair that was not touching before gives an enter event; a lasting contact is just
    // marked as seen in this step.
    if (pairs_.touch(p, now))
      events_.push_back({ShapeId{p.a, shapes_[p.a].generation},
                         ShapeId{p.b, shapes_[p.b].generation}, true});
  });
  // Has to follow the pair loop: a contact that was neither kept nor touched there has ended.
  pairs_.sweepUnseen(now, [&](const TriggerPairTable::Pair& p) {
    const Shape& A = shapes_[p.a];
    const Shape& B = shapes_[p.b];
    // A shape that was switched off or removed ends its contacts silently.
    if (!A.alive || !B.alive || !A.desc.enabled || !B.desc.enabled) return;
    // A different serial means the slot has begun a new life since, so this contact belonged to
    // the former one and gets no exit event.
    if (A.serial != p.serialA || B.serial != p.serialB) return;
    events_.push_back({ShapeId{p.a, A.generation}, ShapeId{p.b, B.generation}, false});
  });
}

// --- queries --------------------------------------------------------------------------------

void PhysicsWorld::ensureQueryGrid() const {
  // Many queries between two changes share one rebuild. The rebuild alters the grid even though
  // the queries are const, so they must not run side by side.
  if (!gridDirty_) return;
  rebuildGrid(false);
  gridDirty_ = false;
}

bool PhysicsWorld::passesTriggerRule(const Shape& s, TriggerQuery q) const {
  if (!s.desc.isTrigger) return true;
  switch (q) {
    case TriggerQuery::Collide: return true;
    case TriggerQuery::Ignore: return false;
    case TriggerQuery::UseGlobal: return queriesHitTriggers;
  }
  return false;
}

bool PhysicsWorld::raycast(const glm::vec3& origin, const glm::vec3& direction,
                           float maxDistance, uint32_t layerMask, ShapeHit& hit,
                           TriggerQuery triggers) const {
  const float len = glm::length(direction);
  // The negated tests turn away NaN as well as a zero direction or a negative distance. The
  // direction need not have unit length; distances are measured along the normalized one.
  if (!(len > 1e-12f) || !(maxDistance >= 0.0f)) return false;
  const glm::vec3 dir = direction / len;
  ensureQueryGrid();
  float best = maxDistance;
  bool found = false;
  grid_.raycast(origin, dir, maxDistance, best, [&](uint32_t index) {
    const Shape& s = shapes_[index];
    if ((layerMask & (1u << s.desc.layer)) == 0 || !passesTriggerRule(s, triggers)) return;
    float t;
    glm::vec3 n;
    // The first hit is taken even when it lies exactly at maxDistance; later ones must be strictly
    // nearer, so the first of equal hits wins.
    if (geom::raycast(s.world, origin, dir, best, t, n) && (!found || t < best)) {
      best = t;
      found = true;
      hit = {ShapeId{index, s.generation}, s.desc.user, origin + dir * t, n, t};
    }
  });
  return found;
}

size_t PhysicsWorld::raycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                float maxDistance, uint32_t layerMask,
                                std::vector<ShapeHit>& hits, TriggerQuery triggers) const {
  hits.clear();
  const float len = glm::length(direction);
  if (!(len > 1e-12f) || !(maxDistance >= 0.0f)) return 0;
  const glm::vec3 dir = direction / len;
  ensureQueryGrid();
  // The limit stays at maxDistance, since each hit counts here and not just the nearest.
  grid_.raycast(origin, dir, maxDistance, maxDistance, [&](uint32_t index) {
    const Shape& s = shapes_[index];
    if ((layerMask & (1u << s.desc.layer)) == 0 || !passesTriggerRule(s, triggers)) return;
    float t;
    glm::vec3 n;
    if (geom::raycast(s.world, origin, dir, maxDistance, t, n))
      hits.push_back({ShapeId{index, s.generation}, s.desc.user, origin + dir * t, n, t});
  });
  // The grid hands out shapes in an order of its own, so the list is sorted at the end. Hits at
  // equal distance have no fixed order, as std::sort is not stable.
  std::sort(hits.begin(), hits.end(),
            [](const ShapeHit& a, const ShapeHit& b) { return a.distance < b.distance; });
  return hits.size();
}

size_t PhysicsWorld::overlapShape(const WorldShape& shape, uint32_t layerMask,
                                  std::vector<ShapeId>& found, TriggerQuery triggers) const {
  found.clear();
  ensureQueryGrid();
  // Grown like the grid's items, so that a shape which only touches still becomes a candidate for
  // the exact test.
  const Bounds b = geom::boundsOf(shape).expanded(geom::kTouchTolerance);
  grid_.query(b, [&](uint32_t index) {
    const Shape& s = shapes_[index];
    if ((layerMask & (1u << s.desc.layer)) == 0 || !passesTriggerRule(s, triggers)) return;
    if (geom::overlap(shape, s.world)) found.push_back(ShapeId{index, s.generation});
  });
  return found.size();
}

size_t PhysicsWorld::overlapSphere(const glm::vec3& center, float radius, uint32_t layerMask,
                                   std::vector<ShapeId>& found, TriggerQuery triggers) const {
  WorldShape s;
  s.kind = ShapeKind::Sphere;
  s.p0 = s.p1 = center;
  // A negative radius becomes 0, which asks about a single point.
  s.radius = std::max(radius, 0.0f);
  return overlapShape(s, layerMask, found, triggers);
}

size_t PhysicsWorld::overlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                const glm::quat& rotation, uint32_t layerMask,
                                std::vector<ShapeId>& found, TriggerQuery triggers) const {
  WorldShape s;
  s.kind = ShapeKind::Box;
  s.p0 = s.p1 = center;
  s.axes = glm::mat3_cast(rotation);
  // These are half extents already, unlike the size in a ShapeDesc, so nothing is halved here.
  s.half = glm::abs(halfExtents);
  return overlapShape(s, layerMask, found, triggers);
}

}  // namespace lh
