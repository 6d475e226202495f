/*
 * Keeps the set of live objects and moves them through waking, per-frame calls and destruction.
 * Every change of activity ends in enableComponent() or disableComponent(), which fill and empty
 * the slots of live_; frame() then walks those slots by index. Callbacks may create, disable or
 * destroy anything, so lists are copied, swapped or re-checked around them, and live_ is compacted
 * only after the passes. Destruction asked for inside a frame is queued and flushed near its end,
 * before a scheduled scene load. Membership in objects_, which owns the objects, is the test for
 * whether a pointer still refers to a live one.
 */
#include "engine/core/World.h"

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

#include <algorithm>

namespace lh {
namespace {
World*& currentWorld() {
  static World* w = nullptr;
  return w;
}
}  // namespace

World::World() { currentWorld() = this; }

World::~World() {
  // With the flag down, a destroy() made by a callback during teardown acts at once instead of
  // joining a queue that no frame will flush.
  insideFrame_ = false;
  // Iterate over a copy, because destroyTree() removes each root from roots_. The look-up in
  // objects_ skips a root that an earlier root's callback already destroyed.
  std::vector<GameObject*> roots = roots_;
  for (GameObject* r : roots)
    if (objects_.count(r)) destroyTree(*r);
  routines_.stopAll();
  // Systems go after the objects, since destroyTree() still notifies them. The raw pointers are
  // dropped before their owners in systems_.
  orderedSystems_.clear();
  systems_.clear();
  if (currentWorld() == this) currentWorld() = nullptr;
}

World* World::current() { return currentWorld(); }
void World::makeCurrent() { currentWorld() = this; }

// The stable sort leaves systems of equal order in the sequence they were added. Order is read
// only here, so changing it on a registered system takes effect at the next addSystem().
void World::addSystem(std::type_index type, std::unique_ptr<WorldSystem> system) {
  WorldSystem* raw = system.get();
  systems_.emplace(type, std::move(system));
  orderedSystems_.push_back(raw);
  std::stable_sort(orderedSystems_.begin(), orderedSystems_.end(),
                   [](WorldSystem* a, WorldSystem* b) { return a->order < b->order; });
}

// --- objects -----------------------------------------------------------------------------

GameObject* World::createObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* obj = owned.get();
  objects_.emplace(obj, std::move(owned));
  if (parent) {
    obj->transform_.parent_ = parent;
    parent->children_.push_back(&obj->transform_);
    // Set directly rather than through refreshHierarchy(): the new object has nothing below it to
    // notify, and attachComponent() reads this flag to decide whether to wake a component at once.
    obj->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
  } else {
    roots_.push_back(obj);
    obj->activeInHierarchy_ = true;
  }
  return obj;
}

// Roots and children are pushed in reverse so that the stack pops them in sibling order. An
// inactive or destroy-pending object is skipped together with everything below it.
GameObject* World::findObject(std::string_view name) const {
  std::vector<const Transform*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(&(*it)->transform());
  while (!stack.empty()) {
    const Transform* t = stack.back();
    stack.pop_back();
    GameObject& g = t->gameObject();
    if (!g.activeInHierarchy_ || g.destroyPending_) continue;
    if (g.name() == name) return &g;
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

int World::rootIndex(const GameObject& object) const {
  auto it = std::find(roots_.begin(), roots_.end(), &object);
  return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

// The index counts positions after the object has been taken out. With roots A, B, C, moving A to
// 2 leaves B, C and inserts at the end, giving B, C, A. A negative or too large index also means
// the end.
void World::setRootIndex(GameObject& object, int index) {
  removeFromRoots(object);
  if (index < 0 || index > static_cast<int>(roots_.size())) index = static_cast<int>(roots_.size());
  roots_.insert(roots_.begin() + index, &object);
}

void World::removeFromRoots(GameObject& object) {
  auto it = std::find(roots_.begin(), roots_.end(), &object);
  if (it != roots_.end()) roots_.erase(it);
}

void World::reparent(GameObject& object, Transform* parent, bool worldPositionStays) {
  Transform& t = object.transform_;
  // The world pose depends on the old parent, so it must be read before the links change.
  const glm::vec3 pos = t.position();
  const glm::quat rot = t.rotation();
  const glm::vec3 scale = t.lossyScale();
  if (t.parent_)
    t.detachFromParent();
  else
    removeFromRoots(object);
  if (parent) {
    t.parent_ = parent;
    parent->children_.push_back(&t);
  } else {
    roots_.push_back(&object);
  }
  if (worldPositionStays) {
    // Express the saved world pose in the new parent's space. Under an unrotated, unscaled parent
    // at x = 10, a world x of 12 becomes a local x of 2; a world scale of 2 under a parent scale
    // of 4 becomes 0.5.
    t.localPosition_ = parent ? glm::vec3(glm::inverse(parent->localToWorld()) * glm::vec4(pos, 1)) : pos;
    t.localRotation_ = parent ? glm::normalize(glm::inverse(parent->rotation()) * rot) : rot;
    t.localScale_ = parent ? scale / parent->lossyScale() : scale;
  }
  t.dirty_ = false;  // force markDirty to walk the subtree
  t.markDirty();
  // Last, because this may run callbacks, and they should see the object already linked and
  // placed. A root counts as having an active parent.
  refreshHierarchy(object, parent ? parent->gameObject().activeInHierarchy_ : true);
}

// --- activation ----------------------------------------------------------------------------

void World::setActive(GameObject& object, bool active) {
  // An object waiting for destruction keeps its state, so a callback cannot switch it back on.
  if (object.activeSelf_ == active || object.destroyPending_) return;
  object.activeSelf_ = active;
  Transform* parent = object.transform_.parent_;
  refreshHierarchy(object, parent ? parent->gameObject().activeInHierarchy_ : true);
}

void World::refreshHierarchy(GameObject& object, bool parentActive) {
  const bool now = parentActive && object.activeSelf_;
  // Descendants depend on this object only through its activeInHierarchy_, so if that stays the
  // same nothing below can change.
  if (now == object.activeInHierarchy_) return;
  // Callbacks below may activate other objects: each nesting level has its own scratch
  // lists, kept between calls so that pooling objects in and out allocates nothing.
  if (scratchDepth_ == scratch_.size()) scratch_.emplace_back();
  // A nested call may append another level while this reference is in use; a deque keeps
  // references to its elements valid when it grows at the end.
  HierarchyScratch& scratch = scratch_[scratchDepth_++];
  scratch.stack.clear();
  scratch.changed.clear();
  // First flip the whole subtree, so a look-up from any awake or onEnable below sees every
  // object that is becoming active; then call the components, parents before children.
  scratch.stack.push_back(&object);
  while (!scratch.stack.empty()) {
    GameObject* g = scratch.stack.back();
    scratch.stack.pop_back();
    // Only the top object takes parentActive. The others read their parent's flag, which is
    // already new because a parent is popped before its children are pushed.
    const bool above = g == &object ? parentActive : g->transform_.parent_->gameObject().activeInHierarchy_;
    const bool state = above && g->activeSelf_;
    // Typically a child switched off by itself: its state does not follow the parent, so its
    // subtree is left alone.
    if (state == g->activeInHierarchy_) continue;
    g->activeInHierarchy_ = state;
    scratch.changed.emplace_back(g);
    const auto& kids = g->transform_.children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) scratch.stack.push_back(&(*it)->gameObject());
  }
  for (size_t i = 0; i < scratch.changed.size(); ++i) {
    // The entry is a Ref, tested for null because an earlier callback may have destroyed the
    // object. Nested calls restore scratchDepth_ on return, so the index again names this level.
    GameObject* g = scratch_[scratchDepth_ - 1].changed[i].get();
    if (!g || g->activeInHierarchy_ != now) continue;  // a callback changed it again meanwhile
    if (now)
      activateComponents(*g);
    else
      deactivateComponents(*g);
  }
  --scratchDepth_;
}

void World::activateComponents(GameObject& object) {
  // Awake every component first, so onEnable of one may rely on awake of another.
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.awake_ || c.destroyed_) continue;
    // Set before the call, so that a nested activation from inside awake() does not run it twice.
    // The loops go by index and re-read the size because a callback may add components to this
    // object.
    c.awake_ = true;
    c.awake();
    // This awake() switched the object off; the remaining components wait for the next activation.
    if (!object.activeInHierarchy_) return;
  }
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& c = *object.components_[i];
    if (c.enabled_ && c.awake_ && !c.destroyed_) enableComponent(c);
    if (!object.activeInHierarchy_) return;
  }
}

void World::deactivateComponents(GameObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) disableComponent(*object.components_[i]);
}

// enabledCalled_ pairs each onEnable with one onDisable. The slot in live_ is taken before
// onEnable() runs, so the component can already disable itself from there.
void World::enableComponent(Component& c) {
  if (c.enabledCalled_) return;
  c.enabledCalled_ = true;
  c.liveIndex_ = static_cast<int>(live_.size());
  live_.push_back(&c);
  liveHooks_.push_back(hooksOf(c));
  // joinedThisFrame() compares this with the current frame number, which keeps a component enabled
  // in mid-frame out of that frame's remaining passes. Outside a frame, -1 marks that there is no
  // such frame.
  c.enabledInFrame_ = insideFrame_ ? clock_.frameCount : -1;
  c.onEnable();
}

void World::disableComponent(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  if (c.liveIndex_ >= 0) {
    // Leave a hole instead of erasing: frame() may be walking live_ by index, and a shift would
    // make it skip or repeat components. compactLive() closes the holes later.
    live_[c.liveIndex_] = nullptr;
    liveHooks_[c.liveIndex_] = 0;
    liveHoles_ = true;
    c.liveIndex_ = -1;
  }
  c.onDisable();
  // After onDisable(), so that a routine it starts for this component is stopped too.
  routines_.stopOwnedBy(c.id());
}

void World::setComponentEnabled(Component& c, bool enabled) {
  if (c.enabled_ == enabled || c.destroyed_) return;
  c.enabled_ = enabled;
  // Only the flag is kept for now; activateComponents() reads it when the object becomes active.
  if (!c.owner_->activeInHierarchy_ || !c.awake_) return;
  if (enabled)
    enableComponent(c);
  else
    disableComponent(c);
}

void World::attachComponent(GameObject& object, std::unique_ptr<Component> component) {
  Component& c = *component;
  c.owner_ = &object;
  // typeid on the reference gives the most-derived type. The look-ups by type rely on this:
  // findObjectOfType() matches it exactly, and forEachObjectOfType() casts only the first entry of
  // a list.
  byType_[std::type_index(typeid(c))].push_back(&c);
  object.components_.push_back(std::move(component));
  if (object.activeInHierarchy_) {
    c.awake_ = true;
    c.awake();
    if (c.enabled_ && object.activeInHierarchy_ && !c.destroyed_) enableComponent(c);
  }
}

// Moves entries down in place and keeps their order: A, hole, B becomes A, B, and B's liveIndex_
// goes from 2 to 1. It must not run during a pass, which depends on fixed slots.
void World::compactLive() {
  if (!liveHoles_) return;
  size_t w = 0;
  for (size_t r = 0; r < live_.size(); ++r) {
    if (!live_[r]) continue;
    live_[r]->liveIndex_ = static_cast<int>(w);
    liveHooks_[w] = liveHooks_[r];
    live_[w++] = live_[r];
  }
  live_.resize(w);
  liveHooks_.resize(w);
  liveHoles_ = false;
}

void World::ensureStarted(Component& c) {
  if (c.started_) return;
  // Marked before start() runs, so it cannot be entered twice. Clearing the bit turns hooks of 10
  // (update and not started) into 2, and 8 into 0, after which the passes skip the slot without
  // reading the component.
  c.started_ = true;
  if (c.liveIndex_ >= 0) liveHooks_[static_cast<size_t>(c.liveIndex_)] &= static_cast<uint8_t>(~kNotStarted);
  c.start();
}

// --- destruction ---------------------------------------------------------------------------

void World::destroy(GameObject* object) {
  if (!object || object->destroyPending_ || !objects_.count(object)) return;
  if (!insideFrame_) return destroyImmediate(object);
  // Makes a repeated request return early, and hides the object from findObject() for the rest of
  // the frame.
  object->destroyPending_ = true;
  pendingObjects_.push_back(object);
}

void World::destroy(Component* component) {
  if (!component || component->destroyed_) return;
  if (!insideFrame_) return destroyComponentNow(*component);
  pendingComponents_.push_back(component);
}

void World::destroyImmediate(GameObject* object) {
  if (!object || !objects_.count(object)) return;
  destroyTree(*object);
}

// Children are destroyed before this object's own components get onDestroy(). The object is freed
// by the last statement, so neither the caller nor a system may use it afterwards.
void World::destroyTree(GameObject& object) {
  // Disable top-down (as a deactivation would), then destroy bottom-up.
  if (object.activeInHierarchy_) {
    // Set before the callbacks below, so that setActive() from an onDisable() cannot revive the
    // object.
    object.destroyPending_ = true;
    Transform* parent = object.transform_.parent_;
    (void)parent;
    object.activeSelf_ = false;
    refreshHierarchy(object, false);
  }
  object.destroyPending_ = true;
  // A copy, since each destroyed child detaches itself from the original list. A callback may also
  // have removed a later sibling, hence the look-up.
  std::vector<Transform*> children = object.transform_.children_;
  for (Transform* child : children)
    if (objects_.count(&child->gameObject())) destroyTree(child->gameObject());

  for (auto& c : object.components_) {
    disableComponent(*c);
    // onDestroy() is the counterpart of awake(): a component that never woke does not get it.
    if (c->awake_ && !c->destroyed_) {
      c->destroyed_ = true;
      c->onDestroy();
    }
    c->destroyed_ = true;
    routines_.stopOwnedBy(c->id());
    auto& list = byType_[std::type_index(typeid(*c))];
    list.erase(std::remove(list.begin(), list.end(), c.get()), list.end());
  }
  for (WorldSystem* s : orderedSystems_) s->onObjectDestroyed(object);
  if (object.transform_.parent_)
    object.transform_.detachFromParent();
  else
    removeFromRoots(object);
  objects_.erase(&object);
}

void World::destroyComponentNow(Component& c) {
  if (c.destroyed_) return;
  disableComponent(c);
  if (c.awake_) c.onDestroy();
  c.destroyed_ = true;
  routines_.stopOwnedBy(c.id());
  auto& list = byType_[std::type_index(typeid(c))];
  list.erase(std::remove(list.begin(), list.end(), &c), list.end());
  // The owner holds the component's unique_ptr, so this erase frees it and has to come last.
  auto& comps = c.owner_->components_;
  comps.erase(std::remove_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; }), comps.end());
}

// Callbacks may queue further destruction while this runs. Swapping each queue out keeps the
// iteration stable, and the outer loop repeats until both queues stay empty.
void World::flushDestroyed() {
  while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
    std::vector<Component*> comps;
    comps.swap(pendingComponents_);
    for (Component* c : comps) {
      // The owner may be gone already; its destruction took the component with it.
      if (objects_.count(c->owner_) && !c->destroyed_) destroyComponentNow(*c);
    }
    std::vector<GameObject*> objs;
    objs.swap(pendingObjects_);
    for (GameObject* o : objs)
      if (objects_.count(o)) destroyTree(*o);
  }
}

// --- copies --------------------------------------------------------------------------------

namespace {
struct CopyPair {
  const Component* src;
  Component* dst;
};
}  // namespace

GameObject* World::instantiate(const GameObject& original, Transform* parent, bool active) {
  // Maps the id of every copied object and component to its copy. It is filled by the whole build
  // before copyFields() first runs, so references between any two parts of the tree can be found.
  CopyContext ctx;
  std::vector<CopyPair> pairs;
  // Build the tree inactive, so nothing wakes before every field is copied.
  std::function<GameObject*(const GameObject&, Transform*)> build = [&](const GameObject& src,
                                                                        Transform* under) -> GameObject* {
    auto owned = std::make_unique<GameObject>(*this, src.name_);
    GameObject* obj = owned.get();
    objects_.emplace(obj, std::move(owned));
    obj->tag_ = src.tag_;
    obj->layer_ = src.layer_;
    obj->activeSelf_ = src.activeSelf_;
    // False whatever the source says, so that the refreshHierarchy() at the end sees a change and
    // wakes the copy.
    obj->activeInHierarchy_ = false;
    obj->transform_.localPosition_ = src.transform_.localPosition_;
    obj->transform_.localRotation_ = src.transform_.localRotation_;
    obj->transform_.localScale_ = src.transform_.localScale_;
    if (under) {
      obj->transform_.parent_ = under;
      under->children_.push_back(&obj->transform_);
    }
    ctx.map[CopyContext::key(src.id())] = obj;
    for (auto& c : src.components_) {
      if (c->destroyed_) continue;
      const TypeInfo& type = c->typeInfo();
      std::unique_ptr<Component> copy;
      if (c->factory_)
        copy.reset(c->factory_());
      else if (type.create)
        copy = type.create();
      if (!copy) {
        // The rest of the object is still copied; only this component is left out.
        log::error("Cannot copy component {} of \"{}\": its type cannot be created", type.name, src.name_);
        continue;
      }
      Component* raw = copy.get();
      raw->factory_ = c->factory_;
      raw->owner_ = obj;
      byType_[std::type_index(typeid(*raw))].push_back(raw);
      obj->components_.push_back(std::move(copy));
      ctx.map[CopyContext::key(c->id())] = raw;
      pairs.push_back({c.get(), raw});
    }
    for (Transform* child : src.transform_.children_) build(child->gameObject(), &obj->transform_);
    return obj;
  };
  // Built without a parent and linked later, so if the parent lies inside the original, the walk
  // over the source does not meet the copy.
  GameObject* root = build(original, nullptr);
  for (auto& p : pairs) p.src->typeInfo().copyFields(*p.dst, *p.src, ctx);

  root->activeSelf_ = false;
  if (parent) {
    root->transform_.parent_ = parent;
    parent->children_.push_back(&root->transform_);
  } else {
    roots_.push_back(root);
  }
  root->transform_.markDirty();
  // Children were built with activeInHierarchy false; activation walks them all.
  root->activeSelf_ = active;
  // If the root is not to be active, or its parent is inactive, this returns at once and awake
  // waits for a later activation.
  refreshHierarchy(*root, parent ? parent->gameObject().activeInHierarchy_ : true);
  return root;
}

GameObject* World::instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent, bool active) {
  // Created inactive and placed first, so awake() and onEnable() already see the final position
  // and rotation.
  GameObject* obj = instantiate(original, parent, false);
  obj->transform_.setPositionAndRotation(position, rotation);
  if (active) obj->setActive(true);
  return obj;
}

// --- frame loop ----------------------------------------------------------------------------

void World::frame(float realDt) {
  makeCurrent();
  insideFrame_ = true;
  const int steps = clock_.beginFrame(realDt);
  for (int s = 0; s < steps; ++s) {
    // The count is taken up front: components enabled during the pass are appended beyond it.
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
      // Components without the hook still get through while kNotStarted is set, because start() is
      // due to them as well.
      if (!(liveHooks_[i] & (kFixedHook | kNotStarted))) continue;
      Component* c = live_[i];
      if (!c || joinedThisFrame(*c)) continue;
      ensureStarted(*c);
      // start() may have disabled or destroyed the component, which empties its slot; comparing
      // the slot avoids touching it then.
      if (live_[i] == c && (liveHooks_[i] & kFixedHook)) c->fixedUpdate();
    }
    for (WorldSystem* sys : orderedSystems_) sys->fixedStep(*this);
    routines_.runPhysicsStep();
    clock_.takeFixedStep();
  }

  {
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
      if (!(liveHooks_[i] & (kUpdateHook | kNotStarted))) continue;
      Component* c = live_[i];
      if (!c || joinedThisFrame(*c)) continue;
      ensureStarted(*c);
      if (live_[i] == c && (liveHooks_[i] & kUpdateHook)) c->update();
    }
  }
  routines_.runFrame();
  for (WorldSystem* sys : orderedSystems_) sys->frame(*this);
  {
    const size_t n = live_.size();
    for (size_t i = 0; i < n; ++i) {
      if (!(liveHooks_[i] & kLateHook)) continue;
      Component* c = live_[i];
      // This pass does not call start() itself, so a component not yet started is left out rather
      // than given lateUpdate() first.
      if (!c || joinedThisFrame(*c) || !c->started_) continue;
      c->lateUpdate();
    }
  }
  for (WorldSystem* sys : orderedSystems_) sys->lateFrame(*this);
  // Flush before compacting, so the holes left by destruction are closed in the same frame. The
  // load comes after both, when no pass is walking live_.
  flushDestroyed();
  compactLive();
  runScheduledLoad();
  insideFrame_ = false;
}

void World::stepFrames(int frames, float realDt) {
  for (int i = 0; i < frames; ++i) frame(realDt);
}

void World::stepSeconds(float realSeconds, float realDt) {
  // Rounds to the nearest whole frame; without the 0.5, a quotient of 59.99 would be cut to 59.
  // realDt must not be zero.
  int frames = static_cast<int>(realSeconds / realDt + 0.5f);
  stepFrames(frames, realDt);
}

// --- scenes --------------------------------------------------------------------------------

bool World::buildScene(const std::string& name) {
  if (!sceneBuilder_) {
    log::error("No scene builder: cannot build scene \"{}\"", name);
    return false;
  }
  // Name and count are set before the builder runs, so it can read them; a build that fails has
  // still changed both.
  sceneName_ = name;
  ++sceneLoads_;
  if (!sceneBuilder_(*this, name)) {
    log::error("Scene \"{}\" could not be built", name);
    return false;
  }
  return true;
}

void World::loadScene(const std::string& name) { scheduledScene_ = name; }

std::shared_ptr<SceneLoad> World::loadSceneAsync(const std::string& name) {
  asyncLoad_ = std::make_shared<SceneLoad>();
  asyncLoad_->scene = name;
  // The preparer is tested separately because prepareScene() answers true without one, which would
  // skip the gradual progress.
  if (scenePreparer_ && prepareScene(name)) asyncLoad_->progress = 0.9f;
  return asyncLoad_;
}

bool World::prepareScene(const std::string& name) { return !scenePreparer_ || scenePreparer_(*this, name); }

// Systems are told while the old objects still exist. Persistent roots survive with their
// subtrees, and the final flush clears requests that the callbacks queued.
void World::unloadScene() {
  for (WorldSystem* s : orderedSystems_) s->onSceneUnloading(*this);
  std::vector<GameObject*> roots = roots_;
  for (GameObject* r : roots)
    if (objects_.count(r) && !r->persistent_) destroyTree(*r);
  flushDestroyed();
}

void World::runScheduledLoad() {
  if (asyncLoad_ && !asyncLoad_->isDone) {
    // Preparing takes a few frames so that progress can be shown, or as many slices as the
    // preparer needs (what is left over is built with the scene); activation waits at 0.9.
    const bool prepared = scenePreparer_ && asyncLoad_->progress < 0.9f && prepareScene(asyncLoad_->scene);
    // Without a preparer the progress goes 0.3, 0.6, 0.9, so the scene can be activated at the end
    // of the third frame.
    asyncLoad_->progress = prepared ? 0.9f : std::min(0.9f, asyncLoad_->progress + 0.3f);
    if (asyncLoad_->progress >= 0.9f && asyncLoad_->allowSceneActivation) {
      // The request is released before building, so a loadSceneAsync() made by the builder is kept
      // as a new one.
      auto load = asyncLoad_;
      asyncLoad_.reset();
      unloadScene();
      load->failed = !buildScene(load->scene);
      load->progress = 1;
      load->isDone = true;
    }
  }
  if (!scheduledScene_.empty()) {
    std::string name;
    // Emptied before the build for the same reason: a loadScene() made by the builder waits for
    // the next frame. If both kinds of load are due, this one runs second and replaces the other's
    // scene.
    name.swap(scheduledScene_);
    unloadScene();
    buildScene(name);
  }
}

}  // namespace lh
