#pragma once
// TrailRenderer: a fading ribbon behind a moving object (projectiles, dashes). It drops a
// point where the object is each frame it has moved far enough, and each point fades over
// `lifetime` seconds; the newest end has widthStart and colourStart, the oldest the end values.

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Colour.h"

#include <vector>

namespace lh {

class TrailRenderer : public Component {
  LH_COMPONENT(TrailRenderer, Component)
 public:
  float lifetime = 0.35f;         // seconds a point lives, > 0
  float minVertexDistance = 0.1f; // units moved before a new point, > 0
  int maxPoints = 48;             // 2..256
  float widthStart = 0.2f, widthEnd = 0;  // world units
  Colour colourStart{1, 1, 1, 0.9f};
  Colour colourEnd{1, 1, 1, 0};
  bool emitting = true;
  bool additive = false;

  static void describe(FieldTable<TrailRenderer>& f);

  struct Point {
    glm::vec3 position;
    float born;  // seconds on the trail's own clock
  };
  // Oldest first; the object's current position is the implied newest end.
  const std::vector<Point>& points() const { return points_; }
  float clock() const { return clock_; }
  void clear() { points_.clear(); }
  // Ages the trail by `dt` seconds and records the object's position.
  void advance(float dt);

  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  std::vector<Point> points_;
  float clock_ = 0;
  int slot_ = -1;
};

}  // namespace lh
