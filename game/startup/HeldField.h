#pragma once
// HeldField: a battle kept at a set number of live units, for the benchmarks. No level of the
// campaign keeps the field as full as the heaviest moment the game must hold, so the field is
// filled up, and topped up after every frame of play: copies of every enemy and player kind,
// spread along the lane between the portal and the turret, joined to the battle as spawned
// units are. The turret is kept standing, so the frames measured are of the battle and not of
// its end.

namespace lh {

class World;

class HeldField {
 public:
  // Units on the field now (the turret counts as one).
  static int liveUnits(World& world);
  // Spawns units until `target` are live; `live` is liveUnits(world) if the caller has it.
  // Half are enemies, crowding the portal half of the lane; the squad takes the turret half.
  static void topUp(World& world, int live, int target);
  static void topUp(World& world, int target) { topUp(world, liveUnits(world), target); }
  // Gives the level's turret more health than any crowd can take.
  static void holdTurret();
  // Puts every unit but the turret away (the empty field).
  static void clear(World& world);
};

}  // namespace lh
