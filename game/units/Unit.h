#pragma once
// Unit: every fighting thing on the battlefield, player or enemy: a scene object copied from
// the template of its kind, given its statistics and a team, and driven by its kind's own
// behaviour. The unit keeps no health of its own; its body part does, and the unit reports
// its death once per life, on the first read of its health at or below zero.
//
// Life of a copy: statistics (InitData, on templates and new player copies) -> placed
// (SetTeam, SetupData, death listener; the unit manager does this) -> acting while ready
// and alive -> the first health read at or below 0 tells OnUnitDied once and drops every
// listener -> back to the pool, where a later placement starts it again.

#include "engine/core/TypeInfo.h"
#include "engine/render/MaterialTint.h"
#include "game/data/MeshList.h"
#include "game/data/UnitDataDetail.h"
#include "game/foundation/Team.h"
#include "game/units/BodyPart.h"
#include "game/units/IPreview.h"
#include "game/units/Multicast.h"
#include "game/units/UnitDataField.h"

#include <memory>

namespace lh {


class Unit : public Component, public IPreview {
  LH_COMPONENT(Unit, Component)
 public:
  // Statistics and configuration; written only through InitData (or authored on a template).
  std::shared_ptr<UnitDataDetail> data;
  // Set by SetupData for the current placement; false for templates and preview copies.
  bool ready = false;
  // Energy the player gains when this unit (an enemy) dies, >= 0; set by the enemy's setup.
  int EnergyToGain = 0;
  // The unit's placement footprint child; it keeps the unit-box layer when the unit's layer
  // changes. May be absent.
  Ref<GameObject> ignoreSetLayer;
  // The body part that holds the health; found on first use when not authored.
  Ref<BodyPart> takeDamageObject;
  // True once the death of the current life has been told.
  bool isFirstTimeHealthBelowZero = false;
  // The unit's own copy of its record's mesh names.
  MeshList meshList{std::vector<std::string>{}};
  // Told once per life, with the unit, when it dies; emptied right after.
  Multicast<Unit&> OnUnitDied;

  static void describe(FieldTable<Unit>& f) {
    f.field("data", &Unit::data).field("ignoreSetLayer", &Unit::ignoreSetLayer).field("takeDamageObject", &Unit::takeDamageObject);
  }

  LH_MONO_MEMBERS
  UnitType id() const { return data ? data->id : UnitType::Count; }
  // The player's level of this kind (1 when there is no profile).
  int currentLevel() const;
  BodyPart* TakeDamageObject();

  // Reading reports the death (see the header comment) and answers at least 0.
  float currentHealth();
  // Stores the value, at least 0, in the body part.
  void setCurrentHealth(float value);

  // Gives the unit its statistics; a null record is refused with an error and changes nothing.
  void InitData(std::shared_ptr<UnitDataDetail> record);
  // Shows the meshes of meshList.
  virtual void ChangeMesh();
  // Prepares a new life from `data`: full health, death flag cleared, ready. False, doing
  // nothing, without a record.
  virtual bool SetupData();
  // Moves the unit and its subtree onto its team's layer ("player", "enemy"); footprints and
  // ray-ignoring children keep theirs.
  void SetTeam(Team team);
  // Turns the unit into an inert copy for the shop's preview stage.
  void PrePreview() override;
  void Preview() override = 0;
  // The kind's reaction to a hit and its end (the body part's hit notifications).
  virtual void OnTakedDamage() = 0;
  virtual void OnEffectEnd() = 0;
  // Health to 0; the death is told at the next health read.
  void ForceDie() { setCurrentHealth(0); }

  // Sets `layer` on `object` and, below it, on every child not on the unit-box or
  // ignore-raycast layer (such a child keeps its layer, and so does its subtree).
  static void SetLayerRecursively(GameObject& object, int layer);

 protected:
  // Every model part of the unit draws in `mode`: its own look (originMat), the hit flash
  // (damageMat) or the tint its material sets carry (shopMat: the shop's stage gives it).
  void ShowMaterial(MaterialMode mode);

  // First frame (once per scene object, kept through pooling): listens to the body part's
  // hits. Kinds with first-frame work of their own call this first.
  void start() override;
};

}  // namespace lh
