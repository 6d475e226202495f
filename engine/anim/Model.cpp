/*
 * Builds a named model as a child tree of its object, recognises that tree on a copied object, and
 * swaps it for another. The child's name, "Model:" plus the asset name, ties a copy to its parts
 * when root_ is not set.
 */
#include "engine/anim/Model.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ModelLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace lh {

LH_DEFINE_COMPONENT(Model)

GameObject* Model::root() const {
  if (GameObject* g = root_.get()) return g;
  // A copy: the tree came along with the object.
  for (Transform* t : transform().children())
    if (t->gameObject().getComponent<Animator>() || t->gameObject().name() == "Model:" + model) return &t->gameObject();
  return nullptr;
}

Animator* Model::animator() const {
  GameObject* r = root();
  return r ? r->getComponent<Animator>() : nullptr;
}

void Model::prepare() { awake(); }

void Model::awake() {
  // Stopping when root_ is set lets prepare and awake both run without building twice.
  if (model.empty() || root_) return;
  for (Transform* t : transform().children())
    if (t->gameObject().name() == "Model:" + model) {
      root_ = &t->gameObject();
      return;
    }
  ContentError error;
  GameObject* g = ModelLibrary::shared().build(world(), model, &transform(), &error);
  if (!g) {
    log::error("model: {}", error.text());
    return;
  }
  g->setName("Model:" + model);
  root_ = g;
}

bool Model::wear(const std::string& name) {
  // A model that failed to build has no root, so asking for the same name again makes another
  // attempt.
  if (name == model && root()) return true;
  if (GameObject* old = root()) {
    // Out of the tree at once, so that look-ups below this object see only the new parts.
    old->setActive(false);
    old->transform().setParent(nullptr, false);
    world().destroy(old);
  }
  root_.reset();
  // The new name stays even if the build below fails.
  model = name;
  ContentError error;
  GameObject* g = ModelLibrary::shared().build(world(), model, &transform(), &error);
  if (!g) {
    log::error("model: {}", error.text());
    return false;
  }
  g->setName("Model:" + model);
  root_ = g;
  return true;
}

}  // namespace lh
