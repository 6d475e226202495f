/*
 * Gives the field the barrier's own attack statistics at set-up and sizes its effect for the
 * preview.
 */
#include "game/units/ElectricBarrie.h"

namespace lh {

LH_DEFINE_COMPONENT(ElectricBarrie)

void ElectricBarrie::awake() {
  Barrie::awake();
  attackObj = gameObject().getComponentInChildren<IAttackable>(true);
}

bool ElectricBarrie::SetupData() {
  if (!Unit::SetupData()) return false;
  // The pointer aims at attackData but shares ownership of the whole record, keeping it alive.
  if (IAttackable* field = attackObj.get()) field->SetAtkData(std::shared_ptr<AttackData>(data, &data->attackData));
  return true;
}

void ElectricBarrie::Preview() {
  Barrie::Preview();
  if (GameObject* f = fx.get()) f->transform().setLocalScale(glm::vec3(kPreviewScale));
}

}  // namespace lh
