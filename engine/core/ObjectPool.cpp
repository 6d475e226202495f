#include "engine/core/ObjectPool.h"

#include <algorithm>

namespace lh {

Transform& ObjectPool::parkingRoot(World& world) {
  if (!parking_) {
    GameObject* p = world.createObject("[Pool]");
    p->setActive(false);  // parked copies stay asleep under an inactive root
    parking_ = p;
  }
  return parking_->transform();
}

ObjectPool::Pool& ObjectPool::poolOf(const GameObject& tmpl) {
  Pool& pool = pools_[key(tmpl.id())];
  if (!pool.tmpl) pool.tmpl = const_cast<GameObject*>(&tmpl);
  return pool;
}

GameObject* ObjectPool::take(const GameObject& tmpl, Transform* parent) {
  World& world = tmpl.world();
  Pool& pool = poolOf(tmpl);
  GameObject* obj = nullptr;
  while (!pool.parked.empty() && !obj) {
    obj = pool.parked.back().get();
    pool.parked.pop_back();
  }
  if (!obj) {
    obj = world.instantiate(tmpl, &parkingRoot(world), false);
    copies_[obj] = Copy{obj, key(tmpl.id())};
    ++pool.made;
    keepRoomFor(pool);
  }
  Copy& copy = copies_[obj];
  copy.parked = false;
  ++copy.life;
  ++pool.live;
  obj->setActive(false);
  obj->transform().setParent(parent, false);
  return obj;
}

GameObject* ObjectPool::spawn(const GameObject& tmpl, const glm::vec3& position, const glm::quat& rotation,
                              Transform* parent) {
  GameObject* obj = take(tmpl, parent);
  obj->transform().setPositionAndRotation(position, rotation);
  obj->setActive(true);
  return obj;
}

GameObject* ObjectPool::spawn(const GameObject& tmpl, Transform* parent) {
  GameObject* obj = take(tmpl, parent);
  const Transform& t = tmpl.transform();
  obj->transform().setLocalPosition(t.localPosition());
  obj->transform().setLocalRotation(t.localRotation());
  obj->setActive(true);
  return obj;
}

void ObjectPool::despawn(GameObject* object) {
  if (!object) return;
  auto it = copies_.find(object);
  if (it == copies_.end()) {
    object->world().destroy(object);
    return;
  }
  Copy& copy = it->second;
  if (copy.parked) return;
  copy.parked = true;
  object->setActive(false);
  object->transform().setParent(&parkingRoot(object->world()), false);
  Pool& pool = pools_[copy.templateKey];
  pool.parked.push_back(object);
  if (pool.live > 0) --pool.live;
}

void ObjectPool::despawn(GameObject* object, float seconds) {
  if (!object) return;
  auto it = copies_.find(object);
  const uint32_t life = it == copies_.end() ? 0 : it->second.life;
  delayed_.push_back({object, life, object->world().clock().time + seconds});
}

void ObjectPool::prewarm(const GameObject& tmpl, int count) {
  World& world = tmpl.world();
  Pool& pool = poolOf(tmpl);
  for (int i = 0; i < count; ++i) {
    GameObject* obj = world.instantiate(tmpl, &parkingRoot(world), false);
    copies_[obj] = Copy{obj, key(tmpl.id()), 0, true};
    pool.parked.push_back(obj);
    ++pool.made;
    // Preparing may build more of the copy (a model builds its parts, and their animator):
    // those are prepared too, each component once.
    prepared_.clear();
    for (bool more = true; more;) {
      more = false;
      parts_.clear();
      obj->getComponentsInChildren(parts_, true);
      for (Component* c : parts_) {
        if (std::find(prepared_.begin(), prepared_.end(), c) != prepared_.end()) continue;
        prepared_.push_back(c);
        c->prepare();
        more = true;
      }
    }
  }
  keepRoomFor(pool);
}

void ObjectPool::keepRoomFor(Pool& pool) {
  // Every copy made can be parked, or wait for a late despawn, at once: the lists have room for
  // them all from the moment a copy is made, so that putting copies away never allocates.
  auto room = [](auto& list, size_t count) {
    if (list.capacity() < count) list.reserve(std::max(count, list.capacity() * 2));
  };
  room(pool.parked, pool.made);
  room(delayed_, copies_.size());
  room(due_, copies_.size());
}

void ObjectPool::warmTo(const GameObject& tmpl, int count) {
  const int have = static_cast<int>(parkedCount(tmpl) + liveCount(tmpl));
  if (have < count) prewarm(tmpl, count - have);
}

bool ObjectPool::isFromPool(const GameObject& object) const {
  return copies_.count(const_cast<GameObject*>(&object)) > 0;
}

size_t ObjectPool::parkedCount(const GameObject& tmpl) const {
  auto it = pools_.find(key(tmpl.id()));
  if (it == pools_.end()) return 0;
  return std::count_if(it->second.parked.begin(), it->second.parked.end(), [](auto& r) { return bool(r); });
}

size_t ObjectPool::liveCount(const GameObject& tmpl) const {
  auto it = pools_.find(key(tmpl.id()));
  return it == pools_.end() ? 0 : it->second.live;
}

size_t ObjectPool::madeCount(const GameObject& tmpl) const {
  auto it = pools_.find(key(tmpl.id()));
  return it == pools_.end() ? 0 : it->second.made;
}

GameObject* ObjectPool::templateOf(const GameObject& copy) const {
  auto it = copies_.find(const_cast<GameObject*>(&copy));
  if (it == copies_.end()) return nullptr;
  auto p = pools_.find(it->second.templateKey);
  return p == pools_.end() ? nullptr : p->second.tmpl.get();
}

void ObjectPool::frame(World& world) {
  if (delayed_.empty()) return;
  const double now = world.clock().time;
  // Despawning may queue more delayed despawns; take the due ones out first, both lists kept
  // in their order (into a list kept from frame to frame: a steady battle allocates nothing).
  due_.clear();
  size_t kept = 0;
  for (Delayed& d : delayed_) {
    if (d.at > now + 1e-5) {  // float frame times: see kWakeSlack
      delayed_[kept++] = std::move(d);
    } else {
      due_.push_back(std::move(d));
    }
  }
  delayed_.erase(delayed_.begin() + static_cast<std::ptrdiff_t>(kept), delayed_.end());
  for (const Delayed& d : due_) {
    GameObject* obj = d.object.get();
    if (!obj) continue;
    auto it = copies_.find(obj);
    if (it != copies_.end() && it->second.life != d.life) continue;  // re-used since
    despawn(obj);
  }
}

void ObjectPool::onObjectDestroyed(GameObject& object) {
  auto it = copies_.find(&object);
  if (it == copies_.end()) return;
  if (!it->second.parked) {
    auto p = pools_.find(it->second.templateKey);
    if (p != pools_.end() && p->second.live > 0) --p->second.live;
  }
  copies_.erase(it);
}

void ObjectPool::onSceneUnloading(World&) {
  // Copies live in the scene (or under the parking root) and go with it.
  delayed_.clear();
}

}  // namespace lh
