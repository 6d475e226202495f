#pragma once
// ModelPreview: the preview stage: one inert copy of every player unit kind and of every
// booster's kit, standing on their places in front of the stage camera, which films them into
// the picture the shop shows. One copy is shown at a time; the others wait switched off.
// A copy that asks for the tinted look wears the stage's tint: a little brighter and softly
// glowing in its own colours.

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MaterialTint.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/Kit.h"
#include "game/economy/PreviewType.h"
#include "game/interface/UIShower.h"
#include "game/units/Unit.h"

#include <memory>
#include <vector>

namespace lh {

class RenderTexture;

class ModelPreview : public Component {
  LH_COMPONENT(ModelPreview, Component)
 public:
  std::vector<Ref<Unit>> units;      // one copy per player kind; built on the first frame
  std::vector<Ref<Kit>> kits;        // one copy per booster
  Ref<UIShower> previewType;         // the stage's unit or kit decoration; may be absent
  Ref<GameObject> unitPlace, kitPlace;  // parents of the copies
  Ref<Camera> camPreview;            // films the stage into the shop's picture
  Ref<Light> pointLight;             // the stage light; may be absent
  Ref<GameObject> upgradeVFX;        // the upgrade effect; may be absent
  Ref<ParticleSystem> upgradeVFXSystem;  // found on upgradeVFX when the stage is created
  int textureSize = 512;             // pixels of the square picture, >= 16

  static void describe(FieldTable<ModelPreview>& f);

  // The copy currently shown (a unit or a kit); nullptr when none is.
  IPreview* previewObj() const;
  Unit* GetUnit(UnitType kind) const;
  void Preview(UnitType kind);
  void Preview(BoosterType kind);
  // Turns the shown copy about the vertical axis by -moveDir.x degrees.
  void RotateModel(glm::vec3 moveDir);
  void ShowUpgradeVFX();
  void OnStart() {}
  // Every copy back to its inert preview state.
  void OnEnd();
  // The picture the stage camera draws into (made on the first frame).
  const std::shared_ptr<RenderTexture>& texture() const { return texture_; }
  // Builds the stage now, when its first frame has not come yet (screenshots, tests).
  void BuildStage();
  // The stage's look: solid, since the picture is laid over the panel, where a see-through
  // model would let the panel show through it.
  static MaterialTint StageTint();

  void awake() override;
  void start() override { BuildStage(); }
  void lateUpdate() override;

 private:
  void ShowPreviewType(PreviewType type);
  // A copy is a picture and nothing more: its navigation agents, colliders and bodies go
  // before it first wakes, so showing it in the shop never enters the navigation and physics
  // worlds the battles share, whose slots and pairs the next battle would find otherwise
  // than a replay of it does.
  static void LeaveTheField(GameObject& copy);
  // Every material set of the shown copy carries the stage's tint, parts built since included.
  void DressShown();
  void ReleaseTarget();

  Ref<Unit> shownUnit_;
  Ref<Kit> shownKit_;
  bool built_ = false;
  std::shared_ptr<RenderTexture> texture_;
};

}  // namespace lh
