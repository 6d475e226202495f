#pragma once
// NavSystem: the scene's side of navigation. Once a frame it builds the surfaces waiting for
// a mesh, hands the agents' settings over, moves every agent on scaled time and puts their
// objects where the agents walked to.

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/nav/NavWorld.h"

#include <memory>
#include <vector>

namespace lh {

class NavMeshAgent;
class NavMeshSurface;

class NavSystem : public WorldSystem {
 public:
  NavSystem();

  NavWorld& nav() { return nav_; }
  const NavWorld& nav() const { return nav_; }

  void frame(World& world) override;
  // Builds the meshes of surfaces switched on since; anything that reads the mesh calls it.
  void buildPending();

  static void registerTypes();

 private:
  friend class NavMeshAgent;
  friend class NavMeshSurface;

  void add(NavMeshAgent& agent);
  void remove(NavMeshAgent& agent);
  void prepare(NavMeshAgent& agent);  // pending meshes, settings, moves made by code
  void place(NavMeshAgent& agent, float dt = 0.0f);
  void requestBuild(NavMeshSurface& surface);
  void surfaceGone(NavMeshSurface& surface);
  void install(NavMeshSurface& surface, std::shared_ptr<const NavSurface> mesh);

  NavWorld nav_;
  std::vector<Ref<NavMeshAgent>> agents_;
  std::vector<Ref<NavMeshSurface>> pending_;
  Ref<NavMeshSurface> owner_;  // the surface whose mesh the agents walk on
};

}  // namespace lh
