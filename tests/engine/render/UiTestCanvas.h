#pragma once
// Interface nodes for the interface renderer's tests, made in a file of their own: the
// interface's Image component and the renderer's Image picture share a name, so no file
// can see both.

#include <glm/glm.hpp>

namespace lh {
class GameObject;
class World;
}  // namespace lh

namespace lh::test {

// How a panel (an Image component) looks.
struct PanelLook {
  glm::vec4 colour{1};
  float cornerRadius = 0;       // canvas units
  glm::vec4 shadowColour{0};
  glm::vec2 shadowOffset{0};    // canvas units, y up
  float shadowSoftness = 0;     // canvas units
  int pieOrigin = -1;           // >= 0: a radial fill from that origin (0 bottom .. 3 left), clockwise
  float pieFill = 1;
  bool mask = false;            // cuts its children, its own picture hidden
  const char* sprite = "";      // sprite name; "" = a plain colour
};

// A root canvas scaled from `reference` canvas units.
GameObject* makeCanvas(World& world, glm::vec2 reference);
// A node of `size` canvas units, `at` from its parent's centre (y up).
GameObject* makeNode(World& world, GameObject* parent, const char* name, glm::vec2 size, glm::vec2 at);
GameObject* makePanel(World& world, GameObject* parent, const char* name, glm::vec2 size, glm::vec2 at, const PanelLook& look);

}  // namespace lh::test
