#pragma once
// PlacementHint: the first battle's lesson. On level 1, for a player who has never placed a
// unit, a hand over the battlefield sweeps across it with "Tap to place, drag for a row"
// until the first unit is placed by hand; from then on (kept in the preferences) it never
// shows again. It lets every tap through to the field under it.

#include "engine/core/TypeInfo.h"

namespace lh {

class PlacementHint : public Component {
  LH_COMPONENT(PlacementHint, Component)

 public:
  static constexpr float kSweep = 120;       // canvas units the hand travels either way
  static constexpr float kSweepTime = 0.9f;  // real seconds per sweep

  Ref<GameObject> hint;  // the hand and its words; shown only while the lesson runs
  Ref<GameObject> hand;  // moves to and fro across the field

  static void describe(FieldTable<PlacementHint>& f) {
    f.field("hint", &PlacementHint::hint).field("hand", &PlacementHint::hand);
  }

  // Whether the lesson is on screen now.
  bool Showing() const;
  void lateUpdate() override;

 private:
  void Show(bool on);
};

}  // namespace lh
