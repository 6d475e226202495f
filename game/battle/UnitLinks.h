#pragma once
// UnitLinks: the battle's answers to the units' questions (UnitHooks): the unit manager's
// nearest enemy, the current level's direction and the placement controller's direct
// placement, each looked up in the world on every question. The game session sets them with
// the rest of its wiring; a world of the battle alone (a tool, a test) sets them the same way.

namespace lh {

class World;

void connectUnitsToBattle(World& world);

}  // namespace lh
