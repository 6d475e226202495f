#pragma once
// RenderScene: what there is to draw in one world. Every renderer, camera and light
// enters its list when enabled and leaves it when disabled, so a frame walks short lists
// instead of searching the scene; and the world's look (RenderSettings) lives here. It
// needs no GL context: game code and tests use it freely, the Renderer reads it.

#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"

#include <vector>

namespace lh {

class Camera;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
class WorldBar;
class WorldText;

// Components of one kind in no particular order; each keeps its slot for O(1) removal.
template <class T>
class RenderList {
 public:
  void add(T* c, int& slot) {
    if (slot >= 0) return;
    slot = int(items_.size());
    items_.push_back(c);
    slots_.push_back(&slot);
  }
  void remove(int& slot) {
    if (slot < 0 || size_t(slot) >= items_.size()) return;
    const size_t last = items_.size() - 1;
    items_[size_t(slot)] = items_[last];
    slots_[size_t(slot)] = slots_[last];
    *slots_[size_t(slot)] = slot;
    items_.pop_back();
    slots_.pop_back();
    slot = -1;
  }
  const std::vector<T*>& items() const { return items_; }
  size_t size() const { return items_.size(); }

 private:
  std::vector<T*> items_;
  std::vector<int*> slots_;
};

class RenderScene : public WorldSystem {
 public:
  RenderSettings settings;

  RenderList<MeshRenderer> meshRenderers;
  RenderList<Camera> cameras;
  RenderList<Light> lights;
  RenderList<ParticleSystem> particles;
  RenderList<LineRenderer> lines;
  RenderList<TrailRenderer> trails;
  RenderList<WorldBar> bars;
  RenderList<WorldText> texts;

  // The camera the player looks through: the enabled one tagged "MainCamera", else the
  // one with the highest depth that draws to the screen; null when there is none.
  Camera* mainCamera() const;
  // The first enabled light; null means the settings' sun.
  Light* sun() const;

  static RenderScene& of(World& world) { return world.system<RenderScene>(); }
};

}  // namespace lh
