// Fights driven by real animators: the hero's and the enemy's state shows on their animator,
// and the blows come from the attack clip's events alone, relayed to the attack by the unit's
// event handle.

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/ObjectPool.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/battle/GameController.h"
#include "game/battle/UnitManager.h"
#include "game/combat/AnimationEventHandle.h"
#include "game/combat/CombatTypes.h"
#include "game/combat/Melee.h"
#include "game/combat/MeleeAttackableChecker.h"
#include "game/units/Enemy.h"
#include "game/units/EnemyFindTarget.h"
#include "game/units/NormalCharacter.h"
#include "game/units/PlayerFindTarget.h"
#include "tests/game/combat/CombatFixture.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace lh::test {
namespace {

// Idle, run and a 0.5 s attack whose blow lands at 0.1 s and ends at 0.3 s.
std::shared_ptr<ClipSet> clips() {
  std::string error;
  auto set = ClipSet::fromJson(nlohmann::json::parse(R"({"clips": [
      {"name": "idle", "loop": true, "length": 1, "tracks": [{"path": "Arm", "position": [[0, 0, 1, 0], [1, 0, 1, 0]]}]},
      {"name": "run", "loop": true, "length": 0.5, "speed": "moveSpeed",
       "tracks": [{"path": "Arm", "position": [[0, 0, 1, 0], [0.5, 0, 1.1, 0]]}]},
      {"name": "attack", "loop": true, "length": 0.5, "speed": "attackSpeed",
       "tracks": [{"path": "Arm", "rotation": [[0, 0, 0, 0], [0.5, 90, 0, 0]]}],
       "events": [{"time": 0.1, "name": "AttackEvent"}, {"time": 0.3, "name": "StopAttackEvent"}]},
      {"name": "victory", "loop": true, "length": 1, "tracks": [{"path": "Arm", "position": [[0, 0, 2, 0], [1, 0, 2, 0]]}]}]})"),
                               &error);
  EXPECT_TRUE(set) << error;
  return set;
}

class AnimatedFight : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    registerCombatTypes();  // the clip events' handlers
    ground(15);
    GameObject* scene = world.createObject("Game");
    game = scene->addComponent<GameController>();
    units = scene->addComponent<UnitManager>();
    world.step(kFrame);
    game->BackToGame();
  }
  GameObject* child(GameObject* parent, const char* name, glm::vec3 at = {}) {
    GameObject* o = world.createObject(name, &parent->transform());
    o->transform().setLocalPosition(at);
    return o;
  }
  SphereCollider* trigger(GameObject* o, float radius) {
    auto* s = o->addComponent<SphereCollider>();
    s->radius = radius;
    s->isTrigger = true;
    return s;
  }
  // The parts every fighter has: a body, a reach for `team`, a fist and an animated look.
  void fighterParts(GameObject* root, Team team) {
    GameObject* body = child(root, "Body", {0, 1, 0});
    body->setTag(Constant::TAKE_DAMAGE_TAG);
    trigger(body, 0.5f);
    body->addComponent<BodyPart>();
    GameObject* reach = child(root, "Reach", {0, 1, 0});
    trigger(reach, 1.2f);
    reach->addComponent<MeleeAttackableChecker>()->team = team;
    GameObject* fist = child(root, "Fist", {0, 1, 0.6f});
    fist->setTag(Constant::ATTACK_TAG);
    trigger(fist, 1.0f);
    auto* melee = fist->addComponent<Melee>();
    root->addComponent<AnimationEventHandle>()->attackObject = melee;
    GameObject* look = child(root, "Look");
    child(look, "Arm");
    auto* anim = look->addComponent<Animator>();
    anim->clips = clips();
    anim->crossFade = 0;
    anim->states = {{0, "idle"}, {1, "run"}, {2, "attack"}, {3, "victory"}};
  }
  GameObject* heroTemplate() {
    GameObject* root = world.createObject("Hero");
    root->setActive(false);
    root->addComponent<NavMeshAgent>()->radius = 0.4f;
    root->addComponent<NormalCharacter>();
    fighterParts(root, Team::PLAYER);
    child(root, "Eyes")->addComponent<PlayerFindTarget>();
    return root;
  }
  // An enemy with no mover: it stands where it is put and fights what its eyes notice.
  GameObject* enemyTemplate() {
    GameObject* root = world.createObject("Punching");
    root->setActive(false);
    root->addComponent<Enemy>();
    fighterParts(root, Team::ENEMY);
    GameObject* eyes = child(root, "Eyes");
    trigger(eyes, 5);
    eyes->addComponent<EnemyFindTarget>();
    return root;
  }
  template <class T>
  T* place(GameObject* tmpl, glm::vec3 at, Team team, std::shared_ptr<UnitDataDetail> stats) {
    tmpl->getComponent<Unit>()->InitData(std::move(stats));
    auto* u = world.system<ObjectPool>().spawn(*tmpl, at, glm::quat(1, 0, 0, 0))->getComponent<T>();
    units->SetupUnitData(u, team);
    return u;
  }
  static int animState(Unit* u) {
    Animator* a = u->Component::gameObject().getComponentInChildren<Animator>();
    return a ? a->state() : -1;
  }

  GameController* game = nullptr;
  UnitManager* units = nullptr;
};

TEST_F(AnimatedFight, AHeroShowsEachStateOnItsAnimatorAndKillsWithItsAttackClipAlone) {
  // An enemy that never hits back (no damage) far away from the hero.
  auto* enemy = place<Enemy>(enemyTemplate(), {0, 0, 8}, Team::ENEMY, record(60, AttackData(0, 1, 1.2f, -1)));
  auto heroStats = record(100, AttackData(10, 2, 1.2f, -1), 4);  // never critical
  heroStats->attackAnimationLength = 0.5f;
  auto* hero = place<NormalCharacter>(heroTemplate(), {0, 0, -8}, Team::PLAYER, heroStats);
  Animator* anim = hero->anim();
  ASSERT_NE(anim, nullptr);
  EXPECT_FLOAT_EQ(anim->getFloat("attackSpeed"), 1.0f);  // attack speed 2 x clip length 0.5
  EXPECT_FLOAT_EQ(anim->getFloat("moveSpeed"), 2.0f);    // move speed 4 x 0.5

  std::vector<int> statesShown;  // each change of the animator's state, in order
  int frames = 0;
  for (; frames < 900 && enemy->Component::gameObject().activeInHierarchy(); ++frames) {
    world.step(kFrame);
    EXPECT_EQ(animState(hero), static_cast<int>(hero->CurrentState()));
    if (statesShown.empty() || statesShown.back() != animState(hero)) statesShown.push_back(animState(hero));
  }
  EXPECT_FALSE(enemy->Component::gameObject().activeInHierarchy()) << "killed and pooled";
  // Stood for its first frame, walked once it had found the enemy, fought it to the end.
  ASSERT_GE(statesShown.size(), 3u);
  EXPECT_EQ(std::vector<int>(statesShown.begin(), statesShown.begin() + 3), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(std::count(statesShown.begin(), statesShown.end(), 2), 1);
  EXPECT_EQ(units->totalEnemiesDied, 1);
  EXPECT_EQ(health(hero), 100);

  // Nobody left: the hero stands and searches; a won battle shows its victory until the next step.
  world.stepFrames(3, kFrame);
  EXPECT_EQ(hero->CurrentState(), NormalCharacterState::Idle);
  EXPECT_EQ(animState(hero), 0);
  hero->Victory();
  EXPECT_EQ(animState(hero), 3);
  world.step(kFrame);
  EXPECT_EQ(animState(hero), 0);
}

TEST_F(AnimatedFight, AnEnemyStrikesThePlayerBodyItMeetsThroughItsAttackClip) {
  auto enemyStats = record(100, AttackData(10, 2, 1.2f, -1));
  enemyStats->attackAnimationLength = 0.5f;  // one clip (one blow) per 0.5 s
  auto* enemy = place<Enemy>(enemyTemplate(), {0, 0, 1.2f}, Team::ENEMY, enemyStats);
  // A player body that does not fight back: the enemy's blows alone wear it down.
  Dummy* wall = unit<Dummy>("Wall", {0, 0, 0}, Constant::PLAYER_LAYER, 100);
  units->SetupUnitData(wall, Team::PLAYER);

  world.stepFrames(10, kFrame);
  EXPECT_EQ(enemy->CurrentState(), EnemyState::Attack);
  EXPECT_EQ(animState(enemy), 2);
  world.stepFrames(100, kFrame);  // 2 s more: about four clips
  const float lost = 100 - health(wall);
  EXPECT_GE(lost, 30);
  EXPECT_LE(lost, 50);
  EXPECT_EQ(static_cast<int>(lost) % 10, 0) << "whole blows of 10";
}

}  // namespace
}  // namespace lh::test
