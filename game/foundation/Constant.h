#pragma once
// Constant: the object tags and scene layers the battlefield's content and code agree on.
// Layer values are layer numbers, not masks (a mask is 1 << layer).

#include "game/foundation/Team.h"

#include <string>

namespace lh {

class Constant {
 public:
  // Tags.
  static inline const std::string ATTACK_TAG = "Attack";            // colliders of attacks
  static inline const std::string TAKE_DAMAGE_TAG = "TakeDamage";   // body parts that take hits
  static inline const std::string GROUND_TAG = "Ground";            // stops grenades, bombs, lasers
  static inline const std::string OBSTACLE_TAG = "Obstacle";        // stops lasers
  static inline const std::string UPGRADE_MESH = "UpgradeMesh";     // meshes that change with level

  // Layers (0-31).
  static constexpr int DEFAULT_LAYER = 0;
  static constexpr int IGNORE_RAYCAST_LAYER = 2;  // rays pass through; kept by a unit's layer walk
  static constexpr int PLAYER_LAYER = 6;          // named "player"
  static constexpr int ENEMY_LAYER = 7;           // named "enemy"
  static constexpr int MAP_LAYER = 8;             // ground that units may be placed on
  static constexpr int PREVIEW_LAYER = 9;         // copies shown in the shop preview
  static constexpr int PROP = 10;                 // scene props
  static constexpr int UNIT_BOX_LAYER = 11;       // placement footprints of placed units

  // The layer of the other side: PLAYER_LAYER for ENEMY_LAYER and back; 0 for any other.
  static constexpr int OpositeLayer(int layer) {
    if (layer == ENEMY_LAYER) return PLAYER_LAYER;
    if (layer == PLAYER_LAYER) return ENEMY_LAYER;
    return 0;
  }

  // The layer of the other side of `team`; 0 for DEFAULT.
  static constexpr int OPPOSITE_LAYER(Team team) {
    switch (team) {
      case Team::ENEMY: return PLAYER_LAYER;
      case Team::PLAYER: return ENEMY_LAYER;
      default: return 0;
    }
  }

  // Gives the engine's layer table the names content and code look layers up by
  // ("player", "enemy", ...). Called once at start-up, before any scene is built.
  static void registerLayerNames();
};

}  // namespace lh
