#pragma once
// MapUIProgress: the level progress bar: the current map, the next one, and a marker per level
// of the current map, the levels already passed showing the map's turret.

#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"

#include <string>

namespace lh {

class MapUIProgress : public Component {
  LH_COMPONENT(MapUIProgress, Component)

 public:
  Ref<Image> currMap;
  Ref<Image> nextMap;
  Ref<Image> lvImg;          // template of one level marker
  Ref<GameObject> lvParent;  // container of the markers
  std::string grayTurret = "turret_gray";  // sprite: a level not yet passed

  static void describe(FieldTable<MapUIProgress>& f);

  void Refresh();
  void onEnable() override { Refresh(); }
};

}  // namespace lh
