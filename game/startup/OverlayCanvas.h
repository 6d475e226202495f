#pragma once
// OverlayCanvas: the developer's own interface, built in code rather than from content: a
// canvas drawn above every menu and kept across scene loads, with plain panels, labels and
// buttons on it. The game's menus are authored layouts; these tools are not part of the game a
// player sees, so they carry no content of their own.

#include <glm/glm.hpp>

#include <functional>
#include <string>

namespace lh {

class Button;
class GameObject;
class Image;
class Text;
class World;

class OverlayCanvas {
 public:
  static constexpr int kSortOrder = 1000;  // above every authored canvas

  // A persistent screen-space canvas laid out for the phone's 576 x 1024 reference, scaled as
  // the game's own canvas is; unscaled, its units are the screen's pixels (for marks that
  // follow other things on the screen).
  static GameObject* make(World& world, const std::string& name, int sortOrder = kSortOrder, bool scaled = true);

  // A plain rectangle under `parent`, its pivot at `anchor` of both (0,0 bottom-left, 1,1
  // top-right), `offset` canvas units from there.
  static Image* panel(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 offset, glm::vec2 size,
                      glm::vec4 colour);
  // A label filling its parent's rectangle.
  static Text* label(GameObject& parent, const std::string& text, float fontSize);
  // A button named `name` (the name a test or a pad finds it by) with a label.
  static Button* button(GameObject& parent, const std::string& name, const std::string& text, glm::vec2 anchor,
                        glm::vec2 offset, glm::vec2 size, std::function<void()> onClick);
};

}  // namespace lh
