#include "game/combat/Nuke.h"

#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderScene.h"
#include "game/combat/AttackBase.h"
#include "game/combat/AttackLookup.h"
#include "game/combat/Grenade.h"
#include "game/foundation/Constant.h"
#include "game/units/BattleData.h"
#include "game/units/UnitHooks.h"

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(Nuke)

GameObject* Nuke::Grenade() { return AttackLookup::Template(world(), grenadeTemplate, grenade, "The nuke"); }

float Nuke::BlastRadius() {
  GameObject* tmpl = Grenade();
  auto* bomb = tmpl ? tmpl->getComponent<lh::Grenade>() : nullptr;
  GameObject* blast = bomb ? bomb->checkRangeExplode.get() : nullptr;
  auto* sphere = blast ? blast->getComponent<SphereCollider>() : nullptr;
  if (!sphere) return 0;
  const glm::vec3 s = blast->transform().lossyScale();
  return sphere->radius * std::max({s.x, s.y, s.z});
}

void Nuke::Init() {
  if (GameObject* g = Grenade()) {
    if (auto* attack = g->getComponentInChildren<AttackBase>(true))
      attack->SetAtkData(std::make_shared<AttackData>(kNukeStats));
    else
      log::error("The nuke's grenade template has no attack");
  } else {
    log::error("The nuke has no grenade template");
  }
  const BoosterConfig* config = BattleData::boosterConfig();
  data = config ? config->GetBoosterData(BoosterType::Nuke) : nullptr;
}

void Nuke::ActiveKit() {
  GameObject* tmpl = Grenade();
  if (!tmpl) {
    log::error("The nuke has no grenade template: nothing is dropped");
    return;
  }
  // Aimed through the middle of the player's view, in whole pixels, at the ground: a body or
  // a trigger on the ray (an enemy's sight, a footprint) would pull the drop towards the camera.
  Camera* camera = RenderScene::of(Component::world()).mainCamera();
  if (!camera) return;
  const Ray ray = camera->screenPointToRay(
      {static_cast<float>(camera->pixelWidth() / 2), static_cast<float>(camera->pixelHeight() / 2)});
  RaycastHit hit;
  if (!Physics::raycast(ray.origin, ray.direction, hit, Physics::kUnlimited, 1u << Constant::MAP_LAYER,
                        TriggerQuery::Ignore))
    return;

  GameObject* bomb = world().system<ObjectPool>().spawn(*tmpl, hit.point + glm::vec3(0, kDropHeight, 0), glm::quat(1, 0, 0, 0));
  if (!bomb) return;
  dropped = Ref<GameObject>(bomb);
  // The player's bomb: its blast strikes the bodies of the enemy side (on the default layer it
  // would strike nobody).
  SetLayerRecursively(bomb->transform(), Constant::PLAYER_LAYER);
  AttackBase* source = tmpl->getComponentInChildren<AttackBase>(true);
  if (auto* attack = bomb->getComponentInChildren<AttackBase>(true); attack && source) attack->SetAtkData(source->AtkData);
  if (auto* body = bomb->getComponentInChildren<Rigidbody>(true)) {
    body->setVelocity(glm::vec3(0));
    const auto& direction = UnitHooks::of(Component::world()).levelDirection;
    const std::optional<glm::vec3> d = direction ? direction() : std::nullopt;
    if (d) body->addForce(kPush * *d);
  }
}

void Nuke::Preview() {
  Component::transform().setLocalPosition({0, 0.85f, 0});
  // TODO(rendering): the grenade's explosion effect at 1.5 times its size.
  std::vector<Rigidbody*> bodies;
  Component::gameObject().getComponentsInChildren(bodies, true);
  if (!bodies.empty()) bodies.front()->isKinematic = true;
  // TODO(audio): the first audio source among its children is switched off.
}

}  // namespace lh
