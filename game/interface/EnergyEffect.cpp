/*
 * Turns a world point into a position on the interface and plays a pooled label there. Show
 * projects through the main camera, converts to the label's parent frame, then starts a shrink and
 * a rise of equal length; the end of the rise returns the label to the pool. Without a camera, a
 * template or a parent for it, nothing appears.
 */
#include "game/interface/EnergyEffect.h"

#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTweens.h"

#include <fmt/format.h>

namespace lh {

LH_DEFINE_COMPONENT(EnergyEffect)

Camera* EnergyEffect::MainCamera() {
  // Kept from the last kill: a search of every component in the battle at each kill is no
  // small thing when a crowd falls.
  if (Camera* cam = camera_.get(); cam && cam->gameObject().activeInHierarchy()) return cam;
  // Dropped first, so a search that finds no tagged camera returns null and not the inactive one.
  camera_.reset();
  for (Camera* cam : world().findObjectsOfType<Camera>())
    if (cam->gameObject().compareTag("MainCamera")) {
      camera_ = cam;
      break;
    }
  return camera_.get();
}

void EnergyEffect::OnAwake() {
  if (GameObject* fx = energyFx.get()) energyValue = fx->getComponentInChildren<Text>(true);
}

void EnergyEffect::Show(const glm::vec3& at, int value) {
  Camera* camera = MainCamera();
  GameObject* tmpl = energyFx.get();
  Transform* holder = tmpl ? tmpl->transform().parent() : nullptr;
  if (!camera || !tmpl || !holder) return;
  const glm::vec3 p = camera->worldToScreenPoint(at);
  if (p.z <= 0) return;  // behind the camera
  // Camera pixels (y up) to interface pixels (y down), on the interface's screen.
  const glm::vec2 screen = world().system<UiSystem>().screenSize();
  const glm::vec2 scale(screen.x / float(camera->pixelWidth()), screen.y / float(camera->pixelHeight()));
  // The vertical axis is flipped after the lift is added: with both screens 1920 high, p.y 1000
  // gives 1920 - (1000 + 150) = 770.
  const glm::vec2 ui(p.x * scale.x, screen.y - (p.y + kLift) * scale.y);

  GameObject* label = world().system<ObjectPool>().spawn(*tmpl, holder);
  RectTransform* rt = label ? label->getComponent<RectTransform>() : nullptr;
  if (!rt) return;
  if (Text* t = label->getComponentInChildren<Text>(true)) t->setText(fmt::format("+{}", value));
  const UiFrame frame = RectTransform::parentFrameOf(label->transform());
  glm::vec2 local;
  if (frame.toLocalPoint(ui, &local)) rt->anchoredPosition = local - (frame.min + (frame.max - frame.min) * rt->anchorMin);
  // A reused label may carry tweens and the zero scale of its last showing, so both are cleared
  // before the new ones start.
  tweens::kill(label->id());
  label->transform().setLocalScale(glm::vec3(1));
  tweens::scale(label->transform(), 0.0f, kLifeTime);
  Ref<GameObject> self(label);
  uiTweens::anchorPosY(*rt, rt->anchoredPosition.y + kRise, kLifeTime).onComplete([self] {
    if (GameObject* g = self.get()) g->world().system<ObjectPool>().despawn(g);
  });
}

}  // namespace lh
