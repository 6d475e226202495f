#pragma once
// NavMeshSurface: builds the navigation mesh from the static colliders under its object (the
// map): mesh colliders as they are, boxes and other shapes as their boxes. Triggers, colliders
// on moving bodies and colliders of agents are left out. The newest built surface is the one
// agents walk on.

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/nav/NavSurface.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace lh {

class NavSystem;

class NavMeshSurface : public Component {
  LH_COMPONENT(NavMeshSurface, Component)

 public:
  float agentRadius = 0.5f;   // the mesh keeps this far from walls, world units
  float agentHeight = 2.0f;   // world units
  float maxClimb = 0.4f;      // world units
  float maxSlope = 45.0f;     // degrees
  float cellSize = 0.2f;      // world units
  float cellHeight = 0.2f;    // world units
  uint32_t layerMask = 0xffffffffu;  // layers of the colliders that count
  bool buildOnEnable = true;  // builds when switched on (before the next frame's agents move)

  static void describe(FieldTable<NavMeshSurface>& f);

  // Builds now and hands the mesh to the agents. False, logged, when nothing walkable is found.
  bool buildNavMesh();
  const NavSurface* surface() const { return surface_.get(); }
  // The triangles the mesh is built from, in world space.
  void collectGeometry(std::vector<glm::vec3>& vertices, std::vector<uint32_t>& indices) const;

  void onEnable() override;
  void onDisable() override;

 private:
  std::shared_ptr<NavSurface> surface_;
};

}  // namespace lh
