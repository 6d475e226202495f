#pragma once
// A small field for the combat tests: layers named, a fixed random seed, and builders for
// units with their body part, attacks of each collision kind and a flat navigable ground.

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/AttackBase.h"
#include "game/foundation/Constant.h"
#include "game/units/BodyPart.h"
#include "game/battle/UnitLinks.h"
#include "game/units/UnitHooks.h"
#include "game/units/Unit.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace lh::test {

constexpr float kFrame = 0.02f;  // one frame = one physics step

// A unit that only stands there and counts its hits.
class Dummy : public Unit {
 public:
  int flashes = 0, flashEnds = 0;
  void Preview() override {}
  void OnTakedDamage() override { ++flashes; }
  void OnEffectEnd() override { ++flashEnds; }
};

// An attack whose collision kind and reach are set by the test; Attack() strikes at once.
template <CollisionType kKind>
class AreaAttack : public AttackBase, public virtual IMultipleTarget {
 public:
  float interval = 0;
  std::vector<IDamageable*> targets;
  bool IsAttackable(IDamageable*) override { return true; }
  void Attack() override { CreateHitInfo(interval); }
  CollisionType GetCollisionType() const override { return kKind; }
  std::vector<IDamageable*>& Targets() override { return targets; }
  using AttackBase::CreateHitInfo;
  using AttackBase::IsCriticalHit;
};
using Blast = AreaAttack<CollisionType::OneShot>;
using Flame = AreaAttack<CollisionType::Continuous>;

class CombatFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Constant::registerLayerNames();
    Random::seed(7);
    world.makeCurrent();
    connectUnitsToBattle(world);  // the units ask the battle as in the game
  }
  void TearDown() override {}

  static std::shared_ptr<UnitDataDetail> record(float health, AttackData attack = {}, float moveSpeed = 0) {
    auto r = std::make_shared<UnitDataDetail>();
    r->health = health;
    r->attackData = attack;
    r->moveSpeed = moveSpeed;
    return r;
  }
  // A unit of `T` at `at` on `layer`, with its body part (a trigger ball tagged "TakeDamage").
  template <class T = Dummy>
  T* unit(const char* name, glm::vec3 at, int layer, float health = 100) {
    GameObject* root = world.createObject(name);
    root->transform().setPosition(at);
    GameObject* body = world.createObject("Body", &root->transform());
    body->setTag(Constant::TAKE_DAMAGE_TAG);
    auto* ball = body->addComponent<SphereCollider>();
    ball->radius = 0.5f;
    ball->isTrigger = true;
    body->addComponent<BodyPart>();
    T* u = root->addComponent<T>();
    u->InitData(record(health));
    root->transform().setPosition(at);
    u->SetLayerRecursively(*root, layer);
    u->SetupData();
    return u;
  }
  // An attack collider: a ball tagged "Attack" on `layer` carrying attack `A`.
  template <class A>
  A* attack(glm::vec3 at, int layer, float radius = 0.6f, AttackData stats = AttackData(10, 1, 2, -1)) {
    GameObject* o = world.createObject("Attack");
    o->transform().setPosition(at);
    o->setTag(Constant::ATTACK_TAG);
    o->setLayer(layer);
    o->addComponent<SphereCollider>()->radius = radius;
    A* a = o->addComponent<A>();
    a->SetAtkData(std::make_shared<AttackData>(stats));
    return a;
  }
  // Flat ground on the map layer from (-s, -s) to (s, s), with a navigation surface.
  GameObject* ground(float s = 15) {
    GameObject* map = world.createObject("Map");
    map->setActive(false);
    GameObject* g = world.createObject("Ground", &map->transform());
    g->setLayer(Constant::MAP_LAYER);
    g->setTag(Constant::GROUND_TAG);
    g->addComponent<MeshCollider>()->setMesh({{-s, 0, -s}, {s, 0, -s}, {s, 0, s}, {-s, 0, s}}, {0, 2, 1, 0, 3, 2});
    map->addComponent<NavMeshSurface>();
    map->setActive(true);
    return map;
  }
  static float health(Unit* u) { return u->TakeDamageObject()->Health(); }

  World world;
};

}  // namespace lh::test
