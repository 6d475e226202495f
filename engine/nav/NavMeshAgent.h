#pragma once
// NavMeshAgent: walks its object over the navigation mesh: it plans a path to its destination,
// steers round the other agents (giving way to the more important ones) and places the object
// on the mesh every frame.

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/nav/NavWorld.h"

#include <glm/vec3.hpp>

namespace lh {

class NavSystem;

class NavMeshAgent : public Component {
  LH_COMPONENT(NavMeshAgent, Component)

 public:
  float speed = 3.5f;             // top speed, units per second
  float angularSpeed = 120.0f;    // turning, degrees per second
  float acceleration = 8.0f;      // units per second squared
  float stoppingDistance = 0.0f;  // stops this far before the destination, world units
  bool autoBraking = true;        // slows down on the last stretch
  float radius = 0.5f;            // world units
  float height = 2.0f;            // world units
  float baseOffset = 0.0f;        // the object stands this high above the mesh
  int avoidancePriority = 50;     // 0-99; lower = more important: it does not give way to higher
  bool obstacleAvoidance = true;  // false: walks blind to the other agents
  bool updatePosition = true;     // the agent moves its object
  bool updateRotation = true;     // ... and turns it to face where it walks

  static void describe(FieldTable<NavMeshAgent>& f);

  // Plans a path at once; false when none can be made (pathStatus then reads Invalid).
  bool setDestination(const glm::vec3& target);
  glm::vec3 destination() const;
  bool isStopped() const;
  void setStopped(bool stopped);
  NavPathStatus pathStatus() const;
  bool hasPath() const;
  void resetPath();
  // Puts the agent (and its object) at the mesh point nearest `position`, dropping its path.
  bool warp(const glm::vec3& position);
  glm::vec3 velocity() const;
  glm::vec3 desiredVelocity() const;
  float remainingDistance() const;
  bool isOnNavMesh() const;

  void onEnable() override;
  void onDisable() override;

 private:
  friend class NavSystem;
  NavAgentParams params() const;

  NavAgentId agent_;
  NavAgentParams synced_;
  glm::vec3 written_{0.0f};  // where the agent last put its object
  bool wrote_ = false;
};

}  // namespace lh
