#pragma once
// Nuke: the heavy bomb booster: a grenade dropped from 30 units above the point in the middle
// of the view, pushed along the lane, that strikes every body in its blast with a sure
// critical hit (5000 x 1.75).

#include "engine/core/TypeInfo.h"
#include "game/combat/Kit.h"
#include "game/data/AttackData.h"

#include <string>

namespace lh {

class Nuke : public Kit {
  LH_COMPONENT(Nuke, Kit)
 public:
  static constexpr float kDropHeight = 30;   // units above the aimed point
  static constexpr float kPush = 100;        // force along the level direction, newtons per unit of direction
  static inline const AttackData kNukeStats{5000, 1, 100, 1};

  std::string grenade;              // the bomb's template, by name (authored)
  Ref<GameObject> grenadeTemplate;  // or the template itself (code); wins over the name
  Ref<GameObject> dropped;          // the bomb of the last drop; empty before the first

  static void describe(FieldTable<Nuke>& f) { f.field("grenade", &Nuke::grenade); }

  // The bomb's template, looked up by name on first use; nullptr (logged) when there is none.
  GameObject* Grenade();
  // The radius of the bomb's blast in world units; 0 without a bomb or a spherical blast.
  float BlastRadius();

  // Fresh nuke statistics on the grenade template; the booster record of the nuke.
  void Init() override;
  // Nothing when the middle of the view meets nothing (the booster is spent all the same).
  void ActiveKit() override;
  void Preview() override;
};

}  // namespace lh
