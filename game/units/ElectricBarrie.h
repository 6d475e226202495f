#pragma once
// ElectricBarrie: a barrier wrapped in an electric field that shocks every enemy touching it,
// with the barrier's own attack statistics.

#include "game/units/Barrie.h"
#include "game/units/IAttackable.h"

namespace lh {

class ElectricBarrie : public Barrie {
  LH_COMPONENT(ElectricBarrie, Barrie)
 public:
  Ref<IAttackable> attackObj;  // its field: the first attack among its children
  Ref<GameObject> fx;          // the field's visual effect (authored)

  static void describe(FieldTable<ElectricBarrie>& f) { f.field("fx", &ElectricBarrie::fx); }

  bool SetupData() override;
  void Preview() override;

  void awake() override;
};

}  // namespace lh
