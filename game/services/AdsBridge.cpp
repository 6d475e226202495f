/*
 * The first bridge to awake claims the static reference and persists; later ones destroy their own
 * objects.
 */
#include "game/services/AdsBridge.h"

#include "engine/core/World.h"

namespace lh {

LH_DEFINE_COMPONENT(AdsBridge)

void AdsBridge::awake() {
  if (!instance_) {
    instance_ = this;
    gameObject().setPersistent();
    return;
  }
  if (instance_.get() != this) world().destroy(&gameObject());
}

}  // namespace lh
