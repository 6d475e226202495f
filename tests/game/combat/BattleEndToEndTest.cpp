// A blow from start to finish: a hero placed on a small field finds the nearest enemy, walks
// to it on the navigation mesh, strikes it with its fist on its attack clip's events until it
// dies, and the unit manager counts that death once and sends the enemy back to the pool.

#include "engine/core/ObjectPool.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/battle/GameController.h"
#include "game/battle/UnitManager.h"
#include "game/combat/AnimationEventHandle.h"
#include "game/combat/Melee.h"
#include "game/combat/MeleeAttackableChecker.h"
#include "game/units/Character.h"
#include "game/units/Enemy.h"
#include "game/units/IDetectTarget.h"
#include "game/units/PlayerFindTarget.h"
#include "tests/game/combat/CombatFixture.h"

#include <glm/geometric.hpp>

namespace lh::test {
namespace {

// A hero reduced to its rule: search while it has no live target, walk while the target is
// out of reach, stand and let the clip strike while it is in reach.
class Brawler : public Character {
 public:
  void Preview() override {}
  void OnTakedDamage() override {}
  void OnEffectEnd() override {}
  void FindTarget() override {
    if (IDetectTarget* eyes = findTargetModule.get()) setTarget(eyes->FindTarget());
  }
  void Behaviour() override {
    Unit* t = target();
    inReach = false;
    if (!t || !t->Component::gameObject().activeInHierarchy()) {
      StopMove();
      FindTarget();
      return;
    }
    inReach = attackObject->IsAttackable(t->TakeDamageObject());
    if (inReach) {
      StopMove();
    } else {
      StartMove();
      Run();
    }
  }
  bool inReach = false;
};

class BattleEndToEnd : public CombatFixture {
 protected:
  static GameObject* child(World& w, GameObject* parent, const char* name, glm::vec3 at = {}) {
    GameObject* o = w.createObject(name, &parent->transform());
    o->transform().setLocalPosition(at);
    return o;
  }
  static void body(World& w, GameObject* root) {
    GameObject* b = child(w, root, "Body", {0, 1, 0});
    b->setTag(Constant::TAKE_DAMAGE_TAG);
    auto* ball = b->addComponent<SphereCollider>();
    ball->radius = 0.5f;
    ball->isTrigger = true;
    b->addComponent<BodyPart>();
  }
  GameObject* heroTemplate() {
    GameObject* root = world.createObject("Hero");
    root->setActive(false);
    auto* agent = root->addComponent<NavMeshAgent>();
    agent->radius = 0.4f;
    root->addComponent<Brawler>();
    body(world, root);
    GameObject* reach = child(world, root, "Reach", {0, 1, 0});
    auto* volume = reach->addComponent<SphereCollider>();
    volume->radius = 1.2f;
    volume->isTrigger = true;
    reach->addComponent<MeleeAttackableChecker>()->team = Team::PLAYER;
    GameObject* fist = child(world, root, "Fist", {0, 1, 0.8f});
    fist->setTag(Constant::ATTACK_TAG);
    fist->addComponent<SphereCollider>()->radius = 0.6f;
    auto* melee = fist->addComponent<Melee>();
    fist->addComponent<AnimationEventHandle>()->attackObject = melee;
    child(world, root, "Eyes")->addComponent<PlayerFindTarget>();
    return root;
  }
  GameObject* enemyTemplate() {
    GameObject* root = world.createObject("Punching");
    root->setActive(false);
    root->addComponent<Enemy>();
    body(world, root);
    return root;
  }
};

TEST_F(BattleEndToEnd, AHeroWalksToItsEnemyAndKillsItOnceAndTheKillIsCountedOnce) {
  ground(15);
  GameObject* scene = world.createObject("Game");
  auto* game = scene->addComponent<GameController>();
  auto* units = scene->addComponent<UnitManager>();
  world.step(kFrame);
  game->BackToGame();  // playing

  GameObject* heroT = heroTemplate();
  GameObject* enemyT = enemyTemplate();
  auto heroStats = record(100, AttackData(10, 2, 1.2f, -1), 4);  // never critical
  auto enemyStats = record(30);
  enemyStats->energyToGain = 3;
  heroT->getComponent<Unit>()->InitData(heroStats);
  enemyT->getComponent<Unit>()->InitData(enemyStats);
  ObjectPool& pool = world.system<ObjectPool>();

  auto* enemy = pool.spawn(*enemyT, {0, 0, 8}, glm::quat(1, 0, 0, 0))->getComponent<Enemy>();
  units->SetupUnitData(enemy, Team::ENEMY);
  auto* hero = pool.spawn(*heroT, {0, 0, -8}, glm::quat(1, 0, 0, 0))->getComponent<Brawler>();
  units->SetupUnitData(hero, Team::PLAYER);
  auto* events = hero->Component::gameObject().getComponentInChildren<AnimationEventHandle>();
  int deaths = 0;
  enemy->OnUnitDied.add([&](Unit&) { ++deaths; });

  // The attack clip: a blow event every 1 / attackSpeed s while in reach, its end 3 frames on.
  int clipFrame = -1, strikes = 0;
  bool walked = false;
  for (int frame = 0; frame < 600 && enemy->Component::gameObject().activeInHierarchy(); ++frame) {
    world.step(kFrame);
    walked = walked || glm::length(hero->agent->velocity()) > 1.0f;
    if (clipFrame < 0 && hero->inReach) clipFrame = 0;
    if (clipFrame < 0) continue;
    if (clipFrame == 0) {
      events->AttackEvent();
      ++strikes;
    }
    if (clipFrame == 3) events->StopAttackEvent();
    clipFrame = (clipFrame + 1) % 25;  // 0.5 s per clip
    if (clipFrame == 0 && !hero->inReach) clipFrame = -1;
  }
  EXPECT_TRUE(walked);
  EXPECT_FALSE(enemy->Component::gameObject().activeInHierarchy()) << "back in the pool";
  EXPECT_EQ(strikes, 3);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(units->totalEnemiesDied, 1);
  EXPECT_TRUE(units->enemies().empty());
  EXPECT_EQ(pool.parkedCount(*enemyT), 1u);
  EXPECT_EQ(health(hero), 100);

  // The hero finds nobody afterwards and stands; more frames count nothing more.
  world.stepFrames(30, kFrame);
  EXPECT_EQ(hero->target(), nullptr);
  EXPECT_EQ(units->totalEnemiesDied, 1);
  EXPECT_EQ(deaths, 1);
}

}  // namespace
}  // namespace lh::test
