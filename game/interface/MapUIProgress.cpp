/*
 * Rebuilds the level progress row for the player's current map each time the component is enabled.
 * Refresh() clears the old markers, turns the stored progress into a map and a level, sets the two
 * map icons, then copies the template marker once per level of the map. Clearing comes first, so a
 * missing configuration leaves the row without old markers.
 */
#include "game/interface/MapUIProgress.h"

#include "game/data/PlayerProfile.h"
#include "engine/ui/RectTransform.h"
#include "game/interface/GameIcons.h"
#include "game/units/BattleData.h"

namespace lh {

LH_DEFINE_COMPONENT(MapUIProgress)

void MapUIProgress::describe(FieldTable<MapUIProgress>& f) {
  f.field("currMap", &MapUIProgress::currMap)
      .field("nextMap", &MapUIProgress::nextMap)
      .field("lvImg", &MapUIProgress::lvImg)
      .field("lvParent", &MapUIProgress::lvParent)
      .field("grayTurret", &MapUIProgress::grayTurret).names("sprite");
}

void MapUIProgress::Refresh() {
  GameObject* parent = lvParent.get();
  Image* marker = lvImg.get();
  if (parent) {
    std::vector<Transform*> kids = parent->transform().children();
    // The template may itself sit in the row. Destroying it with the old copies would leave
    // nothing to copy below.
    for (Transform* k : kids)
      if (!marker || &k->gameObject() != &marker->gameObject()) world().destroy(&k->gameObject());
  }
  const MapConfig* maps = BattleData::mapConfig();
  if (!maps) return;
  const MapLevelIndex at = PlayerProfile::ProgressId(BattleData::currentProgress());
  auto map = maps->GetMapDetail(at.mapId);
  if (!map) return;
  // The map after Map3 is Map1 again; for the others it is the next enum value, so the map ids
  // must stay consecutive.
  const MapID next = at.mapId == MapID::Map3 ? MapID::Map1 : static_cast<MapID>(static_cast<int>(at.mapId) + 1);
  auto nextDetail = maps->GetMapDetail(next);
  if (Image* i = currMap.get()) i->sprite = map->icon;
  if (Image* i = nextMap.get(); i && nextDetail) i->sprite = nextDetail->icon;
  // The painted badges are made before the row is first drawn.
  for (Image* i : {currMap.get(), nextMap.get()})
    if (i) GameIcons::HasPicture(i->sprite);
  if (!parent || !marker) return;
  const int current = static_cast<int>(at.levelId);
  for (size_t i = 0; i < map->levels.size(); ++i) {
    GameObject* copy = world().instantiate(marker->gameObject(), &parent->transform(), true);
    // Evenly along the row, by anchors, so the row may be any width.
    if (RectTransform* rt = copy ? copy->getComponent<RectTransform>() : nullptr) {
      // Each marker stands in the middle of its equal share: five levels give 0.1, 0.3, 0.5, 0.7
      // and 0.9 of the width.
      const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(map->levels.size());
      rt->anchorMin = {x, 0.5f};
      rt->anchorMax = {x, 0.5f};
      rt->anchoredPosition = {0, 0};
    }
    if (Image* img = copy ? copy->getComponent<Image>() : nullptr) {
      // The level about to be played counts as not passed: with current at 2, markers 0 and 1 show
      // the turret and marker 2 onwards the gray one.
      img->sprite = static_cast<int>(i) < current ? map->turretIcon : grayTurret;
      GameIcons::HasPicture(img->sprite);
    }
  }
}

}  // namespace lh
