#pragma once
// NavAgentParams: how one navigation agent is set up (size, speed, priority), with the small
// values that go with it: the handle of an agent and the state of its path.

#include <cstdint>

namespace lh {

enum class NavPathStatus { Complete, Partial, Invalid };

struct NavAgentParams {
  float radius = 0.5f;            // world units, > 0
  float height = 2.0f;            // world units, > 0
  float speed = 3.5f;             // top speed, units per second, >= 0
  float acceleration = 8.0f;      // units per second squared, > 0
  float stoppingDistance = 0.0f;  // stops this far before the destination, world units
  bool autoBraking = true;        // slows down on the last stretch
  int avoidancePriority = 50;     // 0-99, lower = more important
  bool obstacleAvoidance = true;  // false: walks its path blind to the others
};

struct NavAgentId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 = no agent
  bool valid() const { return generation != 0; }
  friend bool operator==(NavAgentId a, NavAgentId b) = default;
};

}  // namespace lh
