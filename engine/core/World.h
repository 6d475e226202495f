#pragma once
// World: the loaded scene and the frame loop. It owns every scene object, calls the
// components' life-cycle hooks, runs routines and the engine systems (physics, navigation,
// tweens) in a fixed frame order, answers the class-wide look-up of active objects by type,
// and swaps scenes at the end of a frame.
//
// Frame order: fixed steps (fixedUpdate, systems' fixed step incl. physics and trigger
// events, routines waiting for the physics step) -> update -> routines -> frame systems
// (tweens) -> lateUpdate -> late systems -> destruction -> pending scene load.

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace lh {

// An engine service stepped by the world (physics, navigation, tweens...).
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void fixedStep(World&) {}  // once per physics step, after components' fixedUpdate
  virtual void frame(World&) {}      // once per frame, after update and routines
  virtual void lateFrame(World&) {}  // once per frame, after lateUpdate
  virtual void onObjectDestroyed(GameObject&) {}
  virtual void onSceneUnloading(World&) {}
  int order = 0;                     // lower runs first within a phase
};

// Progress of an asynchronous scene load.
struct SceneLoad {
  std::string scene;
  float progress = 0;               // 0..0.9 while preparing, 1 once the new scene is in
  bool allowSceneActivation = true; // while false the load waits at 0.9
  bool isDone = false;
  bool failed = false;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world the game runs in; the most recently created live world.
  static World* current();
  void makeCurrent();

  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  RoutineScheduler& routines() { return routines_; }

  // One frame of `realDt` seconds. Tests drive the world with step().
  void frame(float realDt);
  void step(float realDt = 1.0f / 60.0f) { frame(realDt); }
  void stepFrames(int frames, float realDt = 1.0f / 60.0f);
  void stepSeconds(float realSeconds, float realDt = 1.0f / 60.0f);

  // Objects.
  GameObject* createObject(std::string name = "GameObject", Transform* parent = nullptr);
  // Destroyed at the end of the frame (at once when not inside a frame).
  void destroy(GameObject* object);
  void destroy(Component* component);
  void destroyImmediate(GameObject* object);
  // Copies a tree (a template or any object); see TypeInfo.h for what a copy carries.
  // The copy's root is `active` (templates themselves are kept inactive).
  GameObject* instantiate(const GameObject& original, Transform* parent = nullptr, bool active = true);
  GameObject* instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr, bool active = true);
  const std::vector<GameObject*>& roots() const { return roots_; }
  size_t objectCount() const { return objects_.size(); }
  GameObject* findObject(std::string_view name) const;  // active, by name, depth first

  // Class-wide look-up: the first active object (in the hierarchy) with a component of exactly
  // type T, found even before its awake ran. nullptr when there is none.
  template <class T>
  T* findObjectOfType() const {
    auto it = byType_.find(std::type_index(typeid(T)));
    if (it == byType_.end()) return nullptr;
    for (Component* c : it->second)
      if (!c->destroyed_ && c->owner_->activeInHierarchy()) return static_cast<T*>(c);
    return nullptr;
  }
  // Every active component of type T or derived from it.
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    forEachObjectOfType<T>([&](T* t) { out.push_back(t); }, includeInactive);
    return out;
  }
  // How many findObjectsOfType would return, without making the list.
  template <class T>
  size_t countObjectsOfType(bool includeInactive = false) const {
    size_t n = 0;
    forEachObjectOfType<T>([&](T*) { ++n; }, includeInactive);
    return n;
  }
  // f(T*) for every active component of type T or derived from it.
  template <class T, class F>
  void forEachObjectOfType(F&& f, bool includeInactive = false) const {
    for (auto& [type, list] : byType_) {
      if (list.empty()) continue;
      // A list holds components of one most-derived type, so one cast tells for all of them
      // whether they are a T and where the T sits in them: the world holds thousands of
      // pooled components and a search must not cast each.
      T* first = dynamic_cast<T*>(list.front());
      if (!first) continue;
      const std::ptrdiff_t offset = reinterpret_cast<const char*>(first) - reinterpret_cast<const char*>(list.front());
      for (Component* c : list)
        if (!c->destroyed_ && (includeInactive || c->owner_->activeInHierarchy()))
          f(reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset));
    }
  }

  // Systems, created on first use and owned by the world.
  template <class S>
  S& system() {
    auto it = systems_.find(std::type_index(typeid(S)));
    if (it != systems_.end()) return static_cast<S&>(*it->second);
    auto s = std::make_unique<S>();
    S& ref = *s;
    addSystem(std::type_index(typeid(S)), std::move(s));
    return ref;
  }
  template <class S>
  S* findSystem() const {
    auto it = systems_.find(std::type_index(typeid(S)));
    return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  // Scenes. A scene builder makes the scene's objects in this world (content scenes are
  // registered by the scene loader; tests register lambdas).
  using SceneBuilder = std::function<bool(World&, const std::string& scene)>;
  void setSceneBuilder(SceneBuilder builder) { sceneBuilder_ = std::move(builder); }
  // Builds the scene now, on top of what is there (the first scene of a run).
  bool buildScene(const std::string& name);
  // In place of the current one, at the end of this frame.
  void loadScene(const std::string& name);
  std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
  // A scene preparer does, ahead of a build, the work the build would otherwise do (the files
  // the scene reads, the templates it copies, what it plays first), one slice per call; it
  // answers true once nothing is left. An asynchronous load prepares a slice each frame and is
  // at 0.9 as soon as its scene is prepared: a scene prepared ahead (while a loading screen
  // waits, say) is at 0.9 the moment its load starts. Without a preparer, a load spends a few
  // frames showing progress.
  using ScenePreparer = std::function<bool(World&, const std::string& scene)>;
  void setScenePreparer(ScenePreparer preparer) { scenePreparer_ = std::move(preparer); }
  // One slice of the scene's preparation; true once it is prepared (always, without a preparer).
  bool prepareScene(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }
  int sceneLoadCount() const { return sceneLoads_; }

  bool insideFrame() const { return insideFrame_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;

  static constexpr uint8_t kFixedHook = 1, kUpdateHook = 2, kLateHook = 4;
  static constexpr uint8_t kNotStarted = 8;  // start() is still to be called
  static uint8_t hooksOf(const Component& c) {
    return static_cast<uint8_t>(((kFixedHook | kUpdateHook | kLateHook) & ~c.unusedHooks_) | (c.started_ ? 0 : kNotStarted));
  }

  void addSystem(std::type_index type, std::unique_ptr<WorldSystem> system);
  void attachComponent(GameObject& object, std::unique_ptr<Component> component);
  void reparent(GameObject& object, Transform* parent, bool worldPositionStays);
  void setActive(GameObject& object, bool active);
  void setComponentEnabled(Component& c, bool enabled);
  void refreshHierarchy(GameObject& object, bool parentActive);
  void activateComponents(GameObject& object);
  void deactivateComponents(GameObject& object);
  void enableComponent(Component& c);
  void disableComponent(Component& c);
  void destroyTree(GameObject& object);
  void destroyComponentNow(Component& c);
  void flushDestroyed();
  void runScheduledLoad();
  void unloadScene();
  int rootIndex(const GameObject& object) const;
  void setRootIndex(GameObject& object, int index);
  void removeFromRoots(GameObject& object);
  void compactLive();
  void ensureStarted(Component& c);
  bool joinedThisFrame(const Component& c) const { return c.enabledInFrame_ == clock_.frameCount && insideFrame_; }

  Clock clock_;
  RoutineScheduler routines_{clock_};
  std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
  std::vector<Component*> live_;  // enabled components of active objects; holes are nullptr
  // Beside each of live_: what the frame still has to do with it (hook bits below), so that the
  // thousands of components that use no per-frame hook are not even read each pass.
  std::vector<uint8_t> liveHooks_;
  bool liveHoles_ = false;
  std::unordered_map<std::type_index, std::vector<Component*>> byType_;
  std::map<std::type_index, std::unique_ptr<WorldSystem>> systems_;
  std::vector<WorldSystem*> orderedSystems_;
  std::vector<GameObject*> pendingObjects_;
  std::vector<Component*> pendingComponents_;
  struct HierarchyScratch {
    std::vector<GameObject*> stack;
    std::vector<Ref<GameObject>> changed;
  };
  std::deque<HierarchyScratch> scratch_;  // one per nesting level of activation changes
  size_t scratchDepth_ = 0;
  SceneBuilder sceneBuilder_;
  ScenePreparer scenePreparer_;
  std::string sceneName_;
  std::string scheduledScene_;
  std::shared_ptr<SceneLoad> asyncLoad_;
  int sceneLoads_ = 0;
  bool insideFrame_ = false;
};

}  // namespace lh
