#pragma once
// WarningItem: a marker that flashes for a few seconds over a portal enemies are about to
// come out of.

#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"
#include "game/foundation/PortalID.h"

namespace lh {

class WarningItem : public Component {
  LH_COMPONENT(WarningItem, Component)

 public:
  static constexpr float kBlink = 1;    // seconds of one fade
  static constexpr float kShowFor = 3;  // seconds the marker stays

  PortalID _id = PortalID::Portal0;
  Ref<Image> icon;

  static void describe(FieldTable<WarningItem>& f) { f.field("_id", &WarningItem::_id).field("icon", &WarningItem::icon); }

  PortalID portalID() const { return _id; }
  void ActiveWarning();

 private:
  void HideIcon();
  RoutineHandle hide_;
};

}  // namespace lh
