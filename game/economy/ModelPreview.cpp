/*
 * Builds the preview stage once and then switches its copies on and off. BuildStage makes a copy
 * for each usable unit and kit record, strips its navigation and physics parts, and stores it in
 * units or kits. Both Preview overloads build the stage if that has not happened yet and keep the
 * matching copy in shownUnit_ or shownKit_; at most one of the two is set at a time. RotateModel
 * and lateUpdate then act on that copy until OnEnd clears both references.
 */
#include "game/economy/ModelPreview.h"

#include "engine/core/Log.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialSet.h"
#include "engine/render/RenderTexture.h"
#include "engine/storage/ContentLoader.h"
#include "engine/storage/ResourceStore.h"
#include "game/data/PlayerProfile.h"
#include "game/economy/EconomyData.h"
#include "game/foundation/Constant.h"
#include "game/units/RangedTargetDetector.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace lh {

LH_DEFINE_COMPONENT(ModelPreview)

void ModelPreview::describe(FieldTable<ModelPreview>& f) {
  f.field("previewType", &ModelPreview::previewType)
      .field("unitPlace", &ModelPreview::unitPlace)
      .field("kitPlace", &ModelPreview::kitPlace)
      .field("camPreview", &ModelPreview::camPreview)
      .field("pointLight", &ModelPreview::pointLight)
      .field("upgradeVFX", &ModelPreview::upgradeVFX)
      .field("textureSize", &ModelPreview::textureSize);
}

void ModelPreview::awake() {
  if (GameObject* vfx = upgradeVFX.get()) upgradeVFXSystem = vfx->getComponent<ParticleSystem>();
  // A side below 16 pixels is raised to 16, so a textureSize of 0 still gives a 16 by 16 target.
  const int size = std::max(16, textureSize);
  texture_ = std::make_shared<RenderTexture>(size, size, 2);
  if (Camera* cam = camPreview.get()) cam->setTargetTexture(texture_);
}

void ModelPreview::BuildStage() {
  if (built_) return;
  // The flag is set before the configs are looked up, so a call made while they are absent also
  // counts as the one build.
  built_ = true;
  PlayerUnitConfig* players = EconomyData::playerUnits();
  const BoosterConfig* boosters = EconomyData::boosters();
  ContentLoader& loader = world().system<ContentLoader>();
  std::vector<std::string> missing;
  if (players && unitPlace) {
    PlayerProfile* profile = EconomyData::profile();
    for (const auto& record : players->dataDetails) {
      if (!record || record->prefab.empty()) continue;
      ContentError error;
      GameObject* tmpl = loader.getTemplate(world(), record->prefab, &error);
      Unit* tmplUnit = tmpl ? tmpl->getComponent<Unit>() : nullptr;
      if (!tmplUnit) {
        // A template without a unit and a stored prefab that fails to load get their own warning
        // here. A prefab the store does not have is reported just in the summary warning at the
        // end, which lists the other two cases as well.
        if (tmpl) log::warn("Template \"{}\" has no unit component", record->prefab);
        else if (ResourceStore::shared().has(record->prefab)) log::warn("{}", error.text());
        missing.push_back(record->prefab);
        continue;
      }
      // The template carries the player's level of its own kind, as placed units do.
      const UnitType tmplKind = tmplUnit->id() == UnitType::Count ? record->id : tmplUnit->id();
      // Level 1 is used when there is no profile. The levelled record goes into the template
      // first, and the copy is given the template's data below, so both show the same level.
      const int level = profile ? profile->GetPlayerUnitLevel(tmplKind) : 1;
      if (auto levelled = players->GetPlayerDataDetail(tmplKind, level)) tmplUnit->InitData(levelled);
      GameObject* copy = world().instantiate(*tmpl, &unitPlace->transform(), false);
      Unit* unit = copy ? copy->getComponent<Unit>() : nullptr;
      if (!unit) continue;
      copy->transform().setLocalPosition(glm::vec3(0));
      LeaveTheField(*copy);
      unit->PrePreview();
      unit->InitData(tmplUnit->data);
      units.push_back(unit);
    }
  }
  if (boosters && kitPlace) {
    // This is a copy of the list, so appending the units record does not alter the shared config.
    std::vector<std::shared_ptr<BoosterData>> records = boosters->kits;
    if (boosters->units) records.push_back(boosters->units);
    for (const auto& record : records) {
      if (!record || record->kit.empty()) continue;
      GameObject* tmpl = loader.getTemplate(world(), record->kit);
      if (!tmpl || !tmpl->getComponent<Kit>()) {
        missing.push_back(record->kit);
        continue;
      }
      GameObject* copy = world().instantiate(*tmpl, &kitPlace->transform(), false);
      Kit* kit = copy ? copy->getComponent<Kit>() : nullptr;
      if (!kit) continue;
      copy->transform().setLocalPosition(glm::vec3(0));
      LeaveTheField(*copy);
      // Preview finds a kit by the id in its data, so a kit left without its record would never be
      // matched or shown.
      kit->data = record;
      kit->PrePreview();
      kits.push_back(kit);
    }
  }
  if (!missing.empty())
    log::warn("The shop preview has no model for: {}", fmt::join(missing.begin(), missing.end(), ", "));
}

namespace {

// Appends the parts of one type to a list of plain components, so that three different types can
// be switched off and destroyed by one loop.
template <class Part>
void collect(GameObject& copy, std::vector<Component*>& parts) {
  std::vector<Part*> found;
  copy.getComponentsInChildren(found, true);
  parts.insert(parts.end(), found.begin(), found.end());
}

}  // namespace

// Gathers the parts first and destroys them afterwards, so the hierarchy is not changed while it
// is still being searched.
void ModelPreview::LeaveTheField(GameObject& copy) {
  std::vector<Component*> parts;
  collect<NavMeshAgent>(copy, parts);
  collect<Collider>(copy, parts);
  collect<Rigidbody>(copy, parts);
  // Switched off at once, so a copy shown in this very frame joins nothing, and removed, since
  // an attack switches its own collider back on each time its unit is enabled.
  for (Component* part : parts) {
    part->setEnabled(false);
    copy.world().destroy(part);
  }
  // The eyes of a ranged kind look through a sphere that is gone now; on the stage there is
  // nobody to see.
  std::vector<RangedTargetDetector*> eyes;
  copy.getComponentsInChildren(eyes, true);
  for (RangedTargetDetector* e : eyes) e->setEnabled(false);
}

IPreview* ModelPreview::previewObj() const {
  if (Unit* u = shownUnit_.get()) return u;
  if (Kit* k = shownKit_.get()) return k;
  return nullptr;
}

// Returns the first copy that reports this kind, whether or not it is the one on show. It does not
// build the stage, so the result is null before BuildStage has run, and also for a kind whose
// template was unusable.
Unit* ModelPreview::GetUnit(UnitType kind) const {
  for (const auto& u : units)
    if (Unit* unit = u.get(); unit && unit->id() == kind) return unit;
  return nullptr;
}

void ModelPreview::ShowPreviewType(PreviewType type) {
  if (UIShower* s = previewType.get()) s->SingleShow(type);
}

// The stage camera draws a fresh picture every frame; nothing is kept from the last one.
void ModelPreview::ReleaseTarget() {}

// The loop runs through the whole list instead of stopping at the match, because the copies of
// other kinds have to be switched off. If no copy has this kind, nothing is shown, shownUnit_
// stays empty and a line is logged.
void ModelPreview::Preview(UnitType kind) {
  BuildStage();
  ShowPreviewType(PreviewType::Unit);
  ReleaseTarget();
  shownUnit_.reset();
  shownKit_.reset();
  for (const auto& u : units) {
    Unit* unit = u.get();
    if (!unit) continue;
    const bool match = unit->id() == kind;
    unit->gameObject().setActive(match);
    if (match && !shownUnit_) shownUnit_ = unit;
  }
  if (Unit* shown = shownUnit_.get()) {
    // The identity rotation drops any turn that RotateModel left on this copy during an earlier
    // showing.
    shown->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
    shown->Preview();
    // Tints the parts that exist already, without waiting for the next lateUpdate.
    DressShown();
  } else {
    log::info("{} is null", enumName(kind));
  }
}

void ModelPreview::Preview(BoosterType kind) {
  BuildStage();
  ShowPreviewType(PreviewType::Kit);
  shownUnit_.reset();
  shownKit_.reset();
  // The kit is chosen in a pass of its own, so its rotation is reset before the second loop
  // switches it on.
  for (const auto& k : kits)
    if (Kit* kit = k.get(); kit && kit->data && kit->data->id == kind) {
      shownKit_ = kit;
      break;
    }
  if (Kit* shown = shownKit_.get()) shown->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
  ReleaseTarget();
  for (const auto& k : kits)
    if (Kit* kit = k.get()) kit->gameObject().setActive(kit->data && kit->data->id == kind);
  if (Kit* shown = shownKit_.get()) shown->Preview();
}

MaterialTint ModelPreview::StageTint() {
  MaterialTint t;
  t.whiten = 0.2f;
  t.glow = 0.3f;
  return t;
}

void ModelPreview::DressShown() {
  Unit* u = shownUnit_.get();
  if (!u) return;
  static std::vector<MaterialSet*> sets;  // main thread only; reused every frame
  sets.clear();
  u->gameObject().getComponentsInChildren(sets, true);
  const MaterialTint tint = StageTint();
  for (MaterialSet* set : sets) set->tint = tint;
}

void ModelPreview::RotateModel(glm::vec3 moveDir) {
  Transform* t = nullptr;
  if (Unit* u = shownUnit_.get())
    t = &u->transform();
  else if (Kit* k = shownKit_.get())
    t = &k->transform();
  if (!t) return;
  // A moveDir.x of 30 gives a turn of -30 degrees. The turn stands on the left of the product, so
  // it is about the world's vertical axis even if the model is tilted. Normalising keeps rounding
  // errors from building up over many small turns.
  const glm::quat turn = glm::angleAxis(glm::radians(-moveDir.x), glm::vec3(0, 1, 0));
  t->setRotation(glm::normalize(turn * t->rotation()));
}

void ModelPreview::ShowUpgradeVFX() {
  GameObject* vfx = upgradeVFX.get();
  if (!vfx) return;
  vfx->setActive(true);
  // Plays all the particle systems found under the effect, not just the one kept in
  // upgradeVFXSystem.
  std::vector<ParticleSystem*> systems;
  vfx->getComponentsInChildren(systems, true);
  for (ParticleSystem* p : systems) p->play();
}

void ModelPreview::lateUpdate() {
  // A copy builds its model parts (and changes them with its level) once shown, after it was
  // put on the preview layer; the new parts join that layer (and the stage's tint) here, so the
  // stage camera sees them as the rest.
  if (Unit* u = shownUnit_.get()) Kit::SetLayerRecursively(u->transform(), Constant::PREVIEW_LAYER);
  DressShown();
  if (Kit* k = shownKit_.get()) Kit::SetLayerRecursively(k->transform(), Constant::PREVIEW_LAYER);
}

// Copies that were not on show are reset too. The stage stays built, so the next Preview reuses
// the same copies.
void ModelPreview::OnEnd() {
  for (const auto& u : units)
    if (Unit* unit = u.get()) unit->PrePreview();
  for (const auto& k : kits)
    if (Kit* kit = k.get()) kit->PrePreview();
  shownUnit_.reset();
  shownKit_.reset();
}

}  // namespace lh
