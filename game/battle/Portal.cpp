#include "game/battle/Portal.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(Portal)

void Portal::ActivePortal() {
  gameObject().setActive(true);
  stopRoutine(scaling_);
  scaling_ = startRoutine(ScaleTo(glm::vec3(1), kOpenSeconds, false));
}

void Portal::DeactivePortal() {
  if (!isActiveAndEnabled()) return;  // closed already
  stopRoutine(scaling_);
  scaling_ = startRoutine(ScaleTo(glm::vec3(0), kCloseSeconds, true));
}

// TODO(tweens): a scale tween with a completion callback once the tween system is linked in.
Routine Portal::ScaleTo(glm::vec3 to, float seconds, bool deactivateAtEnd) {
  Transform& t = transform();
  const glm::vec3 from = t.localScale();
  for (float elapsed = 0; elapsed < seconds;) {
    co_await NextFrame();
    elapsed += time().deltaTime;
    const float k = std::min(elapsed / seconds, 1.0f);
    const float eased = 1 - (1 - k) * (1 - k);  // out-quad
    t.setLocalScale(from + (to - from) * eased);
  }
  t.setLocalScale(to);
  if (deactivateAtEnd) gameObject().setActive(false);
}

}  // namespace lh
