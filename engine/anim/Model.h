#pragma once
// Model: puts a content model on its object. The model's parts are built under it (as a
// child named after the model) when it first wakes up, so a template only needs to say
// which model it wears: { "type": "Model", "model": "Model_Gunner" }. A copy of an object
// that already wears its model keeps the copied parts and builds nothing; so does a copy the
// pool prepared ahead of need.

#include "engine/core/Component.h"
#include "engine/core/TypeInfo.h"

#include <string>

namespace lh {

class Animator;

class Model : public Component {
  LH_COMPONENT(Model, Component)
 public:
  std::string model;  // asset name

  static void describe(FieldTable<Model>& f) { f.field("model", &Model::model).names("model"); }

  // The built tree's root; null before it is built or when the model could not be built.
  GameObject* root() const;
  Animator* animator() const;

  // Swaps the worn model for asset `name` at run time (a per-map look): the old parts go, the
  // new ones are built in their place. Wearing the model already worn does nothing. False, with
  // an error line and no parts, when the asset cannot be built.
  bool wear(const std::string& name);

  void awake() override;
  // A parked copy made ahead of need builds its parts now.
  void prepare() override;

 private:
  Ref<GameObject> root_;
};

}  // namespace lh
