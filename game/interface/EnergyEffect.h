#pragma once
// EnergyEffect: the "+n" label that rises and shrinks above an enemy whose death paid the
// player energy. Labels come from the object pool. A scene service.

#include "engine/ui/Text.h"
#include "game/foundation/Singleton.h"

#include <glm/vec3.hpp>

namespace lh {

class Camera;

class EnergyEffect : public Singleton<EnergyEffect> {
  LH_COMPONENT(EnergyEffect, Component)

 public:
  static constexpr float kLift = 150;      // screen pixels above the unit where the label starts
  static constexpr float kRise = 100;      // canvas units the label rises
  static constexpr float kLifeTime = 2;    // seconds of the rise and the shrink (game time)

  Ref<GameObject> parent;    // not used
  Ref<GameObject> energyFx;  // the label template (inactive), with a text among its children

  static void describe(FieldTable<EnergyEffect>& f) {
    f.field("parent", &EnergyEffect::parent).field("energyFx", &EnergyEffect::energyFx);
  }

  // A label "+value" over the world point `at`; nothing without a main camera.
  void Show(const glm::vec3& at, int value);
  // The floating-effect interface's form: shows nothing.
  void Show(const std::string&) {}

  void OnAwake() override;

 private:
  // The battle's camera (tagged "MainCamera"), found at the first label and kept.
  Camera* MainCamera();

  Ref<Text> energyValue;  // the template's text, found when the effect is created
  Ref<Camera> camera_;
};

}  // namespace lh
