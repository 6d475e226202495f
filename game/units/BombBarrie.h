#pragma once
// BombBarrie: a barrier with a bomb on it. When the barrier falls, a copy of its bomb (the
// bomb of its kind's template) goes off where it stood, with the barrier's own attack damage. Every life ends in one blast: the
// blast is hooked up again at each placement, since a death drops every death listener.

#include "game/data/AttackData.h"
#include "game/units/AttackRoles.h"
#include "game/units/Barrie.h"

namespace lh {

class ObjectPool;

class BombBarrie : public Barrie {
  LH_COMPONENT(BombBarrie, Barrie)
 public:
  Ref<IExplodable> bomb;                // the bomb shown on the barrier: authored, or the first among its children
  std::shared_ptr<AttackData> atk;      // the blast's statistics, taken at set-up

  static void describe(FieldTable<BombBarrie>& f) { f.field("bomb", &BombBarrie::bomb); }

  bool SetupData() override;
  // What the blasts of barriers copied from `kind` (a bomb barrier's template) are copies of:
  // its bomb. nullptr when `kind` is no bomb barrier or has no bomb.
  static const GameObject* BlastOf(const GameObject& kind);

  void awake() override;

 protected:
  void start() override;

 private:
  void FindBomb();
  // What a blast is a copy of: the bomb of the template this barrier was copied from, or its
  // own bomb when it is no pooled copy.
  const GameObject& BlastTemplate(const ObjectPool& pool, const IExplodable& own) const;
  // Listens for this life's death once (a second call replaces the first).
  void ArmBlast();
  void Explode();
};

}  // namespace lh
