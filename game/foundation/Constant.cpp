#include "game/foundation/Constant.h"

#include "engine/core/Layers.h"

namespace lh {

void Constant::registerLayerNames() {
  // 0-5 keep the names content tools give their built-in layers; 3 has none.
  setLayerName(DEFAULT_LAYER, "Default");
  setLayerName(1, "TransparentFX");
  setLayerName(IGNORE_RAYCAST_LAYER, "Ignore Raycast");
  setLayerName(4, "Water");
  setLayerName(5, "UI");
  setLayerName(PLAYER_LAYER, "player");
  setLayerName(ENEMY_LAYER, "enemy");
  setLayerName(MAP_LAYER, "map");
  setLayerName(PREVIEW_LAYER, "preview");
  setLayerName(PROP, "prop");
  setLayerName(UNIT_BOX_LAYER, "unitBox");
}

}  // namespace lh
