#include "game/units/Unit.h"

#include "engine/anim/Animator.h"
#include "engine/anim/Model.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/render/MaterialSet.h"
#include "game/data/PlayerProfile.h"
#include "game/foundation/Constant.h"
#include "game/units/BodyPart.h"

#include <algorithm>
#include <cctype>

namespace lh {

LH_DEFINE_COMPONENT(Unit)

int Unit::currentLevel() const {
  PlayerProfile* profile = PlayerProfile::Instance();
  return profile && data ? profile->GetPlayerUnitLevel(data->id) : 1;
}

BodyPart* Unit::TakeDamageObject() {
  if (BodyPart* part = takeDamageObject.get()) return part;
  takeDamageObject = gameObject().getComponentInChildren<BodyPart>(true);
  return takeDamageObject.get();
}

float Unit::currentHealth() {
  BodyPart* part = TakeDamageObject();
  if (!part) return 0;  // a template without a body part cannot live; SetupData said so
  const float health = part->Health();
  if (health <= 0 && !isFirstTimeHealthBelowZero) {
    isFirstTimeHealthBelowZero = true;
    OnUnitDied.invoke(*this);
    // Listeners are for one life; those added while it was being told go as well.
    OnUnitDied.clear();
  }
  return std::max(health, 0.0f);
}

void Unit::setCurrentHealth(float value) {
  if (BodyPart* part = TakeDamageObject()) part->SetHealth(std::max(value, 0.0f));
}

void Unit::InitData(std::shared_ptr<UnitDataDetail> record) {
  if (!record) {
    log::error("UnitDataDetail is null. Cannot initialize.");
    return;
  }
  data = std::move(record);
  // A record that names no looks keeps the template's own (enemies, single-look kinds). Copied
  // into the list the unit has: a copy back from the pool mostly gets the names it had.
  if (data->unitMesh.Meshes)
    meshList.Meshes = data->unitMesh.Meshes;
  else if (meshList.Meshes)
    meshList.Meshes->clear();
  else
    meshList.Meshes.emplace();
  ChangeMesh();
}

namespace {

// True when `object` and every ancestor below `unit` are switched on: the unit's own switch is
// left out, so a template or a preview copy that is off as a whole still has its shown parts.
bool shownWithin(const GameObject& object, const GameObject& unit) {
  for (const GameObject* g = &object; g && g != &unit; g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
    if (!g->activeSelf()) return false;
  return true;
}

// Puts model asset `name` on `look`. A model not built yet just takes the name and builds it
// when it first wakes (templates and fresh copies build nothing here); a built one swaps its
// parts, and the new animator takes up the old one's state and playback speeds.
void wearLook(Model& look, const std::string& name) {
  GameObject* built = look.root();
  if (look.model == name && (built || !look.isAwake())) return;
  if (!built && !look.isAwake()) {
    look.model = name;
    return;
  }
  Animator* old = look.animator();
  const int state = old ? old->state() : 0;
  const float attackSpeed = old ? old->getFloat("attackSpeed", 1) : 1;
  const float moveSpeed = old ? old->getFloat("moveSpeed", 1) : 1;
  if (!look.wear(name)) return;
  if (Animator* now = look.animator(); now && old) {
    now->setFloat("attackSpeed", attackSpeed);
    now->setFloat("moveSpeed", moveSpeed);
    now->setState(state);
  }
}

}  // namespace

void Unit::ChangeMesh() {
  if (!data || data->isMultiplePrefabLevel) return;  // each level has a template of its own
  if (!meshList.Meshes || meshList.Meshes->empty()) return;  // the template's look stays
  const std::vector<std::string>& meshes = *meshList.Meshes;
  // A unit's mesh holders are its Model components; their "mesh" is the model asset they wear.
  // Every placement comes here: the list is reused (main thread only).
  static std::vector<Model*> looks;
  looks.clear();
  gameObject().getComponentsInChildren(looks, true);
  if (!data->isMultipleMesh) {
    for (Model* look : looks)
      if (shownWithin(look->gameObject(), gameObject())) {
        wearLook(*look, meshes[0]);
        return;
      }
    return;
  }
  if (looks.empty()) {
    log::warn("No MeshFilters found.");
    return;
  }
  // The level's list dresses the "UpgradeMesh" holders in order; holders past its end are
  // hidden, so a lower level shows fewer of them. Untagged holders always show.
  size_t next = 0;
  for (Model* look : looks) {
    GameObject& holder = look->gameObject();
    holder.setActive(true);
    if (holder.tag() != Constant::UPGRADE_MESH) continue;
    if (next < meshes.size())
      wearLook(*look, meshes[next++]);
    else
      holder.setActive(false);
  }
}

bool Unit::SetupData() {
  if (!data) return false;
  if (!TakeDamageObject()) log::error("Unit {} has no body part: it cannot be hit and never dies", gameObject().name());
  setCurrentHealth(data->health);
  isFirstTimeHealthBelowZero = false;
  ready = true;
  return true;
}

void Unit::SetTeam(Team team) {
  std::string name(enumName(team));
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  const int layer = layerFromName(name);
  if (layer < 0) {
    log::error("No layer is named \"{}\": unit {} keeps its layer", name, gameObject().name());
    return;
  }
  SetLayerRecursively(gameObject(), layer);
}

void Unit::PrePreview() {
  ready = false;
  gameObject().setActive(false);
  SetLayerRecursively(gameObject(), Constant::PREVIEW_LAYER);
}

void Unit::SetLayerRecursively(GameObject& object, int layer) {
  object.setLayer(layer);
  for (Transform* child : object.transform().children()) {
    GameObject& c = child->gameObject();
    if (c.layer() == Constant::UNIT_BOX_LAYER || c.layer() == Constant::IGNORE_RAYCAST_LAYER) continue;
    SetLayerRecursively(c, layer);
  }
}

void Unit::ShowMaterial(MaterialMode mode) {
  // Hits come often: the list is reused (main thread only).
  static std::vector<MaterialSet*> sets;
  sets.clear();
  gameObject().getComponentsInChildren(sets, true);
  for (MaterialSet* set : sets) set->mode = mode;
}

void Unit::start() {
  BodyPart* part = TakeDamageObject();
  if (!part) return;
  Ref<Unit> self(this);
  part->ON_EFFECT_START.add([self] { if (Unit* u = self.get()) u->OnTakedDamage(); }, this);
  part->ON_EFFECT_END.add([self] { if (Unit* u = self.get()) u->OnEffectEnd(); }, this);
}

}  // namespace lh
