#pragma once
// Camera: a point of view the renderer draws the world from, looking along its object's
// +Z with +Y up. Perspective or orthographic. It draws to the screen, or into its target
// texture when it has one (icons, previews).
//
// Screen points are in pixels of the target with the origin at the bottom-left corner
// (x right, y up); the z of a screen point is the distance in front of the camera along
// its forward axis, in world units. Input reports the pointer in the same convention.

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Colour.h"
#include "engine/render/Ray.h"

#include <memory>

namespace lh {

class RenderTexture;

enum class Projection { Perspective, Orthographic };
LH_ENUM_NAMES(Projection, Perspective, Orthographic)

// What a camera starts its picture with: the sky, a flat colour (alpha 0 for pictures with
// a see-through background, such as icons), or what is already there (a camera drawn over
// another; only depth is cleared).
enum class CameraClear { Sky, Colour, Nothing };
LH_ENUM_NAMES(CameraClear, Sky, Colour, Nothing)

class Camera : public Component {
  LH_COMPONENT(Camera, Component)
 public:
  Projection projection = Projection::Perspective;
  float fieldOfView = 50;      // vertical, degrees, 1..179
  float orthographicSize = 5;  // half the view's height, world units, > 0
  float nearClip = 0.3f;       // world units, > 0
  float farClip = 250;         // world units, > nearClip
  int depth = 0;               // cameras draw from the lowest depth up
  CameraClear clear = CameraClear::Sky;
  Colour clearColour{0, 0, 0, 1};  // for CameraClear::Colour
  uint32_t cullingMask = 0xffffffffu;  // layers drawn (bit n = layer n)

  static void describe(FieldTable<Camera>& f);

  // Where it draws: a texture, or the screen when null.
  const std::shared_ptr<RenderTexture>& targetTexture() const { return target_; }
  void setTargetTexture(std::shared_ptr<RenderTexture> t) { target_ = std::move(t); }

  // Pixel size of what it draws into; the renderer sets it each time it draws, and screen
  // conversions use it. 576 x 1024 until first drawn.
  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }
  void setPixelSize(int width, int height);
  float aspect() const { return float(pixelWidth_) / float(pixelHeight_); }

  glm::mat4 viewMatrix() const;        // world -> GL eye space (looking down -Z)
  glm::mat4 projectionMatrix() const;  // eye -> clip, for this camera's aspect
  glm::mat4 viewProjection() const { return projectionMatrix() * viewMatrix(); }

  glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 screenToWorldPoint(const glm::vec3& screen) const;
  Ray screenPointToRay(const glm::vec2& screen) const;
  // True when the world point is in front of the camera and inside the target.
  bool isVisible(const glm::vec3& world) const;

  void onEnable() override;
  void onDisable() override;

  // Unique for the life of the process: a camera made later never takes an earlier one's
  // number, even at the same address.
  uint64_t serial() const { return serial_; }

 private:
  static uint64_t nextSerial();

  uint64_t serial_ = nextSerial();
  std::shared_ptr<RenderTexture> target_;
  int pixelWidth_ = 576;
  int pixelHeight_ = 1024;
  int slot_ = -1;
};

}  // namespace lh
