#pragma once
// Portal: a gate of a level out of which a wave's enemies come. It is closed (inactive)
// between waves, grows open when its wave begins and shrinks shut after the wave's last
// enemy came out.

#include "engine/core/TypeInfo.h"
#include "game/foundation/PortalID.h"

#include <glm/vec3.hpp>

namespace lh {

class Portal : public Component {
  LH_COMPONENT(Portal, Component)
 public:
  static constexpr float kOpenSeconds = 1;     // game seconds to grow to full size
  static constexpr float kCloseSeconds = 1.5f;  // game seconds to shrink to nothing

  PortalID portalID = PortalID::Portal0;  // the id waves name it by

  static void describe(FieldTable<Portal>& f) { f.field("portalID", &Portal::portalID); }

  PortalID id() const { return portalID; }
  // Activates the portal and grows it from its present size to full size.
  void ActivePortal();
  // Shrinks it to nothing, then deactivates it.
  void DeactivePortal();
  // Deactivates it at once, at whatever size it has.
  void DetroyImmediately() { gameObject().setActive(false); }

 private:
  Routine ScaleTo(glm::vec3 to, float seconds, bool deactivateAtEnd);
  RoutineHandle scaling_;
};

}  // namespace lh
