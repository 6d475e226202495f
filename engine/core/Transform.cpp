/*
 * Keeps object poses in a tree: the local position, rotation and scale are the source, and the
 * world matrix is a cache. Local setters write a value, then markDirty() takes a new stamp and
 * flags the subtree; localToWorld() rebuilds on the next read, parents first. World setters
 * convert into the parent's space and end in the local ones. Even const reads may write the cache,
 * and one plain counter stamps all transforms, so use from several threads needs outside locking.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/euler_angles.hpp>

#include <algorithm>
#include <cmath>

namespace lh {

namespace {
// Stamps of changes, over all transforms: a later change always has a larger stamp.
uint64_t lastStamp = 1;
}  // namespace

uint64_t Transform::version() const {
  uint64_t v = stamp_;
  for (const Transform* t = parent_; t; t = t->parent_) v = t->stamp_ > v ? t->stamp_ : v;
  return v;
}

// The stamp moves on even when the flag is already set, since a follower may have compared
// version() without reading the matrix. Descendants get only the flag; version() finds this stamp
// by walking up.
void Transform::markDirty() {
  stamp_ = ++lastStamp;
  if (!dirty_) {
    dirty_ = true;
    markChildrenDirty();
  }
}

void Transform::markChildrenDirty() {
  // A dirty child's whole subtree is dirty already (a clean child under a dirty parent never
  // exists), so the walk stops there: a unit moved every frame costs one step per clean part.
  for (Transform* c : children_) {
    if (c->dirty_) continue;
    c->dirty_ = true;
    c->markChildrenDirty();
  }
}

const glm::mat4& Transform::localToWorld() const {
  if (dirty_) {
    // Translation * rotation * scale, written out: the rotation's columns scaled, the
    // position as the last column. Every transform here is affine, so the parent's product
    // skips its bottom row; the results are the same as the full 4x4 products'.
    glm::mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = glm::vec4(localPosition_, 1.0f);
    if (parent_) {
      // Rebuilding the parent first cleans the ancestors too, so clearing the flag below never
      // leaves a clean child under a dirty parent.
      const glm::mat4& p = parent_->localToWorld();
      for (int c = 0; c < 4; ++c) world_[c] = p[0] * local[c][0] + p[1] * local[c][1] + p[2] * local[c][2];
      // Only the last column of `local` has a 1 in its bottom row, so the parent's translation is
      // added to that column alone.
      world_[3] += p[3];
    } else {
      world_ = local;
    }
    dirty_ = false;
  }
  return world_;
}

void Transform::setLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  markDirty();
}

void Transform::setLocalRotation(const glm::quat& q) {
  localRotation_ = glm::normalize(q);
  markDirty();
}

void Transform::setLocalScale(const glm::vec3& s) {
  localScale_ = s;
  markDirty();
}

glm::vec3 Transform::localEulerAngles() const { return toEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& d) { setLocalRotation(fromEuler(d)); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorld()[3]); }

void Transform::setPosition(const glm::vec3& p) {
  // The parent's matrix must be invertible, so no ancestor may have a zero scale on an axis.
  setLocalPosition(parent_ ? glm::vec3(glm::inverse(parent_->localToWorld()) * glm::vec4(p, 1)) : p);
}

glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const glm::quat& q) {
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return toEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& d) { setRotation(fromEuler(d)); }

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  setPosition(p);
  setRotation(q);
}

glm::vec3 Transform::lossyScale() const {
  // Multiplies per axis and ignores rotation: parent (2, 1, 1) and child (1, 3, 1) give (2, 3, 1)
  // even if the child is turned.
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::setForward(const glm::vec3& direction) {
  // A vector shorter than 1e-6 counts as no direction and leaves the rotation as it was.
  if (glm::dot(direction, direction) < 1e-12f) return;
  glm::vec3 f = glm::normalize(direction);
  glm::vec3 up(0, 1, 0);
  // Within about 0.8 degrees of vertical the cross product with +Y nearly vanishes, so +Z serves
  // as up.
  if (std::abs(glm::dot(f, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
  setRotation(glm::quatLookAtLH(f, up));
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 d = target - position();
  if (glm::dot(d, d) < 1e-12f) return;
  glm::vec3 f = glm::normalize(d);
  glm::vec3 up = worldUp;
  if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
  setRotation(glm::quatLookAtLH(f, up));
}

void Transform::rotate(const glm::vec3& localEulerDegrees) {
  // Multiplying on the right turns the object about its own axes, not the parent's.
  setLocalRotation(localRotation_ * fromEuler(localEulerDegrees));
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorld() * glm::vec4(p, 1));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(p, 1));
}

glm::quat Transform::fromEuler(const glm::vec3& d) {
  glm::vec3 r = glm::radians(d);
  // yaw (Y) * pitch (X) * roll (Z): roll is applied first, yaw last.
  return glm::normalize(glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
                        glm::angleAxis(r.z, glm::vec3(0, 0, 1)));
}

glm::vec3 Transform::toEuler(const glm::quat& q) {
  glm::mat4 m = glm::mat4_cast(q);
  float x, y, z;
  glm::extractEulerAngleYXZ(m, y, x, z);
  auto wrap = [](float deg) {
    deg = std::fmod(deg, 360.0f);
    // fmod keeps the sign, so -90 is still negative here and becomes 270.
    return deg < 0 ? deg + 360.0f : deg;
  };
  return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

int Transform::siblingIndex() const {
  if (!parent_) return owner_.world().rootIndex(owner_);
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) {
    owner_.world().setRootIndex(owner_, index);
    return;
  }
  auto& list = parent_->children_;
  list.erase(std::find(list.begin(), list.end(), this));
  // The index counts positions after the removal: moving A to 1 in A, B, C gives B, A, C.
  // Out-of-range values, such as the -1 of setAsLastSibling(), mean the end.
  if (index < 0 || index > static_cast<int>(list.size())) index = static_cast<int>(list.size());
  list.insert(list.begin() + index, this);
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

bool Transform::isChildOf(const Transform& ancestor) const {
  // The walk starts at this transform, so it counts as its own child; setParent() relies on that
  // to refuse itself.
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (part.empty()) continue;
    const Transform* next = nullptr;
    // Among children of the same name the first in sibling order wins, with no return to try the
    // others.
    for (Transform* c : at->children_)
      if (c->owner_.name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
  }
  return const_cast<Transform*>(at);
}

void Transform::detachFromParent() {
  if (!parent_) return;
  auto& list = parent_->children_;
  list.erase(std::find(list.begin(), list.end(), this));
  parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->isChildOf(*this)) return;  // would make a cycle
  owner_.world().reparent(owner_, parent, worldPositionStays);
}

}  // namespace lh
