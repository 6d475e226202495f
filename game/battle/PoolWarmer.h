#pragma once
// PoolWarmer: makes, when a battle starts, the parked copies that its frames will take from the
// pool: the enemies its waves send, the shots, hit numbers and effects a crowded field keeps
// out at once, and the blasts of the squad's bomb barriers. A battle then builds no object while it is played; a copy made ahead costs the
// level's start a few milliseconds instead of a frame in the middle of a fight. Copies already
// made, in this battle's scene, count: a retry or the next level warms nothing again.

#include <string>
#include <vector>

namespace lh {

class World;
struct LevelDataDetail;

class PoolWarmer {
 public:
  // The fullest field a battle is built to hold (live units, both sides), that of the heaviest
  // generated levels: the shots and effects are warmed for it whatever the level, as a crowd
  // of any level fires as densely. Warming it takes a few tens of milliseconds, once a scene.
  static constexpr int kFieldUnits = 230;
  // The player's side of that field: the squad a level meets its enemies with.
  static constexpr int kSquadUnits = 60;

  // Warms the pools for `level`'s battle.
  static void warm(World& world, const LevelDataDetail& level);
  // The shot and effect templates warmed for every battle, by name.
  static std::vector<std::string> reservedTemplates();
};

}  // namespace lh
