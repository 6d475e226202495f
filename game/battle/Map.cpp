#include "game/battle/Map.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshSurface.h"
#include "game/battle/Level.h"
#include "game/data/PlayerProfile.h"
#include "game/units/BattleData.h"

namespace lh {

LH_DEFINE_COMPONENT(Map)

bool Map::endLevel() const {
  Level* level = curLv.get();
  return level && level->endLevel;
}

void Map::awake() {
  // The navigation surface builds itself when the map comes alive (at the first question put to
  // it, the whole map awake by then); build here only for a surface that does not, rather than
  // building the same ground twice.
  if (NavMeshSurface* surface = gameObject().getComponent<NavMeshSurface>();
      surface && !surface->surface() && !surface->buildOnEnable)
    surface->buildNavMesh();
}

void Map::Init(const MapDataDetail* detail) {
  transform().setPosition({0, kMapHeight, 0});
  if (!detail) return;
  if (detail->levels.size() != levels.size())
    log::warn("Map {} has {} level objects for {} level records", enumName(detail->id), levels.size(),
              detail->levels.size());
  for (size_t i = 0; i < levels.size() && i < detail->levels.size(); ++i)
    if (Level* level = levels[i].get()) level->SetData(detail->levels[i]);
}

void Map::InitLevel() {
  for (const Ref<Level>& level : levels)
    if (Level* l = level.get()) l->gameObject().setActive(false);
  curLv.reset();
  const LevelID wanted = PlayerProfile::ProgressId(BattleData::currentProgress()).levelId;
  for (const Ref<Level>& level : levels)
    if (Level* l = level.get(); l && l->data && l->data->id == wanted) {
      curLv = l;
      break;
    }
  Level* level = curLv.get();
  if (!level) {
    log::error("Map {} has no level object for {}", gameObject().name(), enumName(wanted));
    return;
  }
  level->gameObject().setActive(true);
  level->InitUnitData();
}

void Map::StartLevel() {
  if (Level* level = curLv.get()) level->StartLevel(false);
}

void Map::ResetLevel() {
  if (Level* level = curLv.get()) level->EndLevel();
}

void Map::EndLevel() {
  if (Level* level = curLv.get()) level->EndLevel();
}

void Map::ResetCamera() {
  if (Level* level = curLv.get()) level->SetDefaultCamPos(false);
}

void Map::ChangeCamPosition() {
  if (Level* level = curLv.get()) level->ChangeCameraPosition();
}

}  // namespace lh
