#pragma once
// Map: the battlefield of one MapID: scenery, a navigation surface and one level object per
// LevelID. It hands its level objects their records, activates one level at a time and
// forwards the battle's requests to it.

#include "engine/core/TypeInfo.h"
#include "game/data/MapDataDetail.h"

#include <memory>
#include <vector>

namespace lh {

class Level;

class Map : public Component {
  LH_COMPONENT(Map, Component)
 public:
  static constexpr float kMapHeight = -100;  // the map is placed this far below the origin

  std::vector<Ref<Level>> levels;  // the map's level objects, authored, in the records' order
  Ref<Level> curLv;                // the active level

  static void describe(FieldTable<Map>& f) { f.field("levels", &Map::levels); }

  bool endLevel() const;

  // Builds the navigation mesh as the map is created.
  void awake() override;
  // Puts the map in place and hands each level object its record (`detail.levels`, in order).
  void Init(const MapDataDetail* detail);
  // Activates the level of the current progress alone and gives its enemies their statistics.
  void InitLevel();
  void StartLevel();
  void ResetLevel();
  void EndLevel();
  void ResetCamera();
  void ChangeCamPosition();
};

}  // namespace lh
