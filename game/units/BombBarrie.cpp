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

const GameObject& BombBarrie::BlastTemplate(const ObjectPool& pool, const IExplodable& own) const {
  // The bomb of the kind's template rather than this barrier's own: every barrier of the kind
  // then draws its blasts from one pool, which the battle warms.
  if (const GameObject* kind = pool.templateOf(Component::gameObject()))
    if (const GameObject* blast = BlastOf(*kind)) return *blast;
  return own.gameObject();
}

const GameObject* BombBarrie::BlastOf(const GameObject& kind) {
  const BombBarrie* tmpl = kind.getComponent<BombBarrie>();
  if (!tmpl) return nullptr;
  const IExplodable* b = tmpl->bomb ? tmpl->bomb.get() : kind.getComponentInChildren<IExplodable>(true);
  return b ? &b->gameObject() : nullptr;
}

void BombBarrie::Explode() {
  IExplodable* b = bomb.get();
  if (!b) {
    log::warn("Bomb barrier {} has no bomb: it falls without a blast", gameObject().name());
    return;
  }
  ObjectPool& pool = world().system<ObjectPool>();
  // On the layer of the bomb it stands for (the template's is the kind's authored one).
  const int layer = b->gameObject().layer();
  GameObject* copy = pool.spawn(BlastTemplate(pool, *b), transform().position(), glm::quat(1, 0, 0, 0), nullptr,
                                [layer](GameObject& blast) { SetLayerRecursively(blast, layer); });
  if (!copy) return;
  IExplodable* blast = copy->getComponent<IExplodable>();
  if (!blast) return;
  if (auto* attack = dynamic_cast<IAttackable*>(blast)) attack->SetAtkData(atk);
  blast->Explode();
}

}  // namespace lh
