#pragma once
// UiSystem: the world's interface as a whole: the screen it is laid out on, the font metrics
// texts are measured with, the canvases, and the two walks over their trees: building the
// frame's draw list (back to front) and finding the graphic under a screen point (front to
// back). Get it with world.system<UiSystem>().
//
// Screen coordinates everywhere: pixels, top-left origin, y down (as SDL reports the mouse).

#include "engine/core/World.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFrame.h"

#include <functional>
#include <string_view>
#include <vector>

namespace lh {

class Canvas;
class FontMetrics;
class Graphic;

class UiSystem : public WorldSystem {
 public:
  UiSystem();

  // The window's drawable size in pixels; the app sets it at start and on every resize.
  void setScreenSize(glm::vec2 pixels);
  glm::vec2 screenSize() const { return screenSize_; }

  // Metrics of the font texts are drawn with; nullptr restores the built-in fallback. The
  // metrics must outlive their use here.
  void setFontMetrics(const FontMetrics* metrics);
  const FontMetrics& fontMetrics() const { return *metrics_; }

  // Native pixel size of a sprite by name, for images that keep their shape ({0, 0} = unknown).
  void setSpriteSizes(std::function<glm::vec2(std::string_view)> lookup) { spriteSizes_ = std::move(lookup); }
  glm::vec2 spriteSize(std::string_view sprite) const { return spriteSizes_ ? spriteSizes_(sprite) : glm::vec2(0); }

  // A hidden interface draws nothing and takes no pointer: the 3-D view alone, played as it
  // is (for recording video). Its objects carry on behind the scenes.
  void setHidden(bool hidden) { hidden_ = hidden; }
  bool hidden() const { return hidden_; }

  // Everything to draw this frame, back to front. The list lives in the system and is
  // rebuilt by each call.
  const UiDrawList& buildDrawList();
  void buildDrawList(UiDrawList& out) const;

  // The topmost raycast-target graphic under the point, or nullptr.
  Graphic* raycast(glm::vec2 screen) const;
  // Whether the point lands on the interface (on any raycast-target graphic). Placement asks
  // this to ignore taps meant for buttons.
  bool isPointerOverUi(glm::vec2 screen) const { return raycast(screen) != nullptr; }

  // Root canvases in drawing order (rising sort order). The list is rebuilt by each call.
  const std::vector<Canvas*>& canvases() const;

  // Canvases announce themselves while enabled.
  void addCanvas(Canvas* canvas);
  void removeCanvas(Canvas* canvas);

  void onObjectDestroyed(GameObject& object) override;

 private:
  // `root`: the canvas object itself, whose frame is the screen.
  void drawNode(const GameObject& object, const UiFrame& parent, bool root, UiDrawList& out) const;
  Graphic* hitNode(const GameObject& object, const UiFrame& parent, bool root, glm::vec2 p) const;

  glm::vec2 screenSize_{576, 1024};
  bool hidden_ = false;
  const FontMetrics* metrics_;
  std::function<glm::vec2(std::string_view)> spriteSizes_;
  std::vector<Canvas*> canvases_;  // in the order they were enabled
  mutable std::vector<Canvas*> sorted_;
  UiDrawList list_;
};

}  // namespace lh
