#include "game/units/BombBarrie.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "game/units/IAttackable.h"

namespace lh {

LH_DEFINE_COMPONENT(BombBarrie)

void BombBarrie::awake() {
  Barrie::awake();
  FindBomb();
}

void BombBarrie::FindBomb() {
  if (!bomb) bomb = gameObject().getComponentInChildren<IExplodable>(true);
}

bool BombBarrie::SetupData() {
  FindBomb();
  // A fresh barrier shows its bomb.
  if (IExplodable* b = bomb.get()) b->gameObject().setActive(true);
  if (!Unit::SetupData()) return false;
  atk = std::shared_ptr<AttackData>(data, &data->attackData);
  ArmBlast();
  return true;
}

void BombBarrie::start() {
  Unit::start();
  if (ready) ArmBlast();
}

void BombBarrie::ArmBlast() {
  OnUnitDied.remove(this);
  Ref<BombBarrie> self(this);
  OnUnitDied.add([self](Unit&) { if (BombBarrie* b = self.get()) b->Explode(); }, this);
}

void BombBarrie::Explode() {
  IExplodable* b = bomb.get();
  if (!b) {
    log::warn("Bomb barrier {} has no bomb: it falls without a blast", gameObject().name());
    return;
  }
  GameObject* copy =
      world().system<ObjectPool>().spawn(b->gameObject(), transform().position(), glm::quat(1, 0, 0, 0), nullptr);
  if (!copy) return;
  IExplodable* blast = copy->getComponent<IExplodable>();
  if (!blast) return;
  if (auto* attack = dynamic_cast<IAttackable*>(blast)) attack->SetAtkData(atk);
  blast->Explode();
}

}  // namespace lh
