/*
 * Turns model JSON into trees of game objects in three stages. validate walks the document and
 * reports the first fault, compile walks it again to fill a flat list of parts, and build creates
 * objects from that list. One Builder type serves both walks and only checks while its `out`
 * member is null. compile ignores the Builder's results because validate has passed by then. Forms
 * asked for by name are kept with the store's revision and compiled again once it changes; a model
 * handed over as JSON is compiled on each call.
 */
#include "engine/anim/ModelLibrary.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Colour.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MaterialSet.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"

#include <cstdlib>

namespace lh {

// A model as read from its file: every part with its place, shape and material, parents first.
// Building a copy from it reads no JSON and looks up no mesh or material.
struct ModelForm {
  struct Part {
    std::string name;
    int parent;  // index of the parent part, or -1 for the model's root
    glm::vec3 position, rotation, scale;
    std::shared_ptr<const Mesh> mesh;  // null: a joint
    std::shared_ptr<Material> material;
    bool castShadows, shadowOnly;
  };
  std::string name;
  glm::vec3 scale{1};
  std::vector<Part> parts;
  // Null when the model names no clips; build then adds no Animator.
  std::shared_ptr<const ClipSet> clips;
  std::vector<AnimatorState> states;
};

namespace {

// The field readers below treat a missing key as success and leave the target alone, so the value
// the caller put there is the default. They return false only after recording a fault.
struct Builder {
  ModelForm* out = nullptr;  // null: check only
  bool castByDefault = true;  // false once the model names its own shadow caster
  std::string where;
  std::string error;

  bool fail(const std::string& place, const std::string& what) {
    // The first fault is kept, and the false result lets a caller record and leave in one
    // statement.
    if (error.empty()) {
      where = place;
      error = what;
    }
    return false;
  }

  // The `out` parameter, here and in the other readers, hides the member of the same name.
  bool vec3(const nlohmann::json& p, const char* key, const std::string& place, glm::vec3* out) {
    auto it = p.find(key);
    if (it == p.end()) return true;
    if (!it->is_array() || it->size() != 3 || !(*it)[0].is_number() || !(*it)[1].is_number() || !(*it)[2].is_number())
      return fail(place + "." + key, "expected 3 numbers");
    *out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    return true;
  }

  template <class T>
  bool number(const nlohmann::json& p, const char* key, const std::string& place, T* out) {
    auto it = p.find(key);
    if (it == p.end()) return true;
    if (!it->is_number()) return fail(place + "." + key, "expected a number");
    *out = it->get<T>();
    return true;
  }

  // A mesh's steps around or along: a typo such as 1000 would build millions of triangles
  // and stall the first battle that shows the part, so more than the mesh library builds is
  // refused here, where the file and field can be named.
  static constexpr int kMaxSteps = MeshLibrary::kMaxSteps;
  bool steps(const nlohmann::json& p, const char* key, const std::string& place, int* out) {
    auto it = p.find(key);
    if (it == p.end()) return true;
    // The range is tested as a double before the conversion, since a number such as 1e20 does not
    // fit an int. Fractions are cut off: 12.7 becomes 12.
    if (!it->is_number() || !(it->get<double>() >= 0 && it->get<double>() <= kMaxSteps))
      return fail(place + "." + key, "expected a number from 0 (the shape's default) to " + std::to_string(kMaxSteps));
    *out = it->get<int>();
    return true;
  }

  bool flag(const nlohmann::json& p, const char* key, const std::string& place, bool* out) {
    auto it = p.find(key);
    if (it == p.end()) return true;
    if (!it->is_boolean()) return fail(place + "." + key, "expected true or false");
    *out = it->get<bool>();
    return true;
  }

  bool colour(const nlohmann::json& p, const char* key, const std::string& place, Colour* out) {
    auto it = p.find(key);
    if (it == p.end()) return true;
    auto c = Colour::fromJson(*it);
    if (!c) return fail(place + "." + key, "expected a colour (\"#rrggbb\", \"#rrggbbaa\" or 3 to 4 numbers)");
    *out = *c;
    return true;
  }

  // Handles one part and then its children, depth first. Without a "shape" the part is a joint: it
  // gets no mesh, and fields such as "size" or "colour" on it are not read.
  bool part(const nlohmann::json& p, const std::string& place, int parent, bool shadowOnly = false) {
    if (!p.is_object()) return fail(place, "expected a part object");
    std::string name = "Part";
    if (auto n = p.find("name"); n != p.end()) {
      if (!n->is_string()) return fail(place + ".name", "expected a string");
      name = n->get<std::string>();
    }
    glm::vec3 position(0), rotation(0), scale(1);
    if (!vec3(p, "position", place, &position) || !vec3(p, "rotation", place, &rotation) || !vec3(p, "scale", place, &scale))
      return false;

    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<Material> material;
    // The model-wide default holds unless the part has its own "castShadows", read further down.
    bool castShadows = castByDefault;
    if (auto s = p.find("shape"); s != p.end()) {
      if (!s->is_string()) return fail(place + ".shape", "expected a shape name");
      MeshDesc md;
      md.shape = s->get<std::string>();
      if (!MeshLibrary::knownShape(md.shape)) return fail(place + ".shape", "unknown shape \"" + md.shape + "\"");
      if (!vec3(p, "size", place, &md.size) || !number(p, "radius", place, &md.radius) ||
          !steps(p, "segments", place, &md.segments) || !steps(p, "rings", place, &md.rings) ||
          !number(p, "taper", place, &md.taper))
        return false;
      if (auto o = p.find("outline"); o != p.end()) {
        if (!o->is_array()) return fail(place + ".outline", "expected a list of [x, y] points");
        for (const auto& pt : *o) {
          if (!pt.is_array() || pt.size() != 2 || !pt[0].is_number() || !pt[1].is_number())
            return fail(place + ".outline", "expected a list of [x, y] points");
          md.outline.push_back({pt[0].get<float>(), pt[1].get<float>()});
        }
      }
      MaterialDesc mat;
      if (!p.contains("colour")) return fail(place + ".colour", "a part with a shape needs a colour");
      if (!colour(p, "colour", place, &mat.colour) || !colour(p, "emissive", place, &mat.emissive) ||
          !flag(p, "unlit", place, &mat.unlit) || !flag(p, "transparent", place, &mat.transparent) ||
          !number(p, "gloss", place, &mat.gloss) || !flag(p, "castShadows", place, &castShadows))
        return false;
      std::string err;
      // Mesh and material are fetched in the checking walk too, so anything their libraries refuse
      // is reported with the place of the part.
      mesh = MeshLibrary::shared().get(md, &err);
      if (!mesh) return fail(place, err);
      material = MaterialLibrary::shared().get(mat, &err);
      if (!material) return fail(place, err);
    }

    int self = -1;
    if (out) {
      // The index is taken before the part is appended and handed to its children as their parent,
      // which puts parents before children in the list. A "Body" with a child "ArmR" gives Body
      // index 0 and parent -1, ArmR index 1 and parent 0. In a checking walk the index stays -1
      // and nothing uses it.
      self = static_cast<int>(out->parts.size());
      // A shadow-only part casts its shadow even if its JSON says "castShadows": false.
      out->parts.push_back({std::move(name), parent, position, rotation, scale, std::move(mesh), std::move(material),
                            castShadows || shadowOnly, shadowOnly});
    }
    if (auto c = p.find("children"); c != p.end()) {
      if (!c->is_array()) return fail(place + ".children", "expected a list of parts");
      // Places grow with depth, as in "parts[0].children[2].colour", so a fault deep in the tree
      // can be found.
      for (size_t i = 0; i < c->size(); ++i)
        if (!part((*c)[i], place + ".children[" + std::to_string(i) + "]", self)) return false;
    }
    return true;
  }
};

}  // namespace

GameObject* ModelLibrary::build(World& world, const std::string& name, Transform* parent, ContentError* error) {
  // The local shared pointer keeps the form alive until the build ends, even if the kept entry is
  // replaced meanwhile.
  std::shared_ptr<const ModelForm> f = form(name, error);
  return f ? build(world, *f, parent) : nullptr;
}

bool ModelLibrary::validate(const nlohmann::json& model, const std::string& file, ContentError* error) {
  // The Builder's `out` stays null here, so the walk builds no list.
  Builder b;
  auto fail = [&](const std::string& where, const std::string& what) {
    if (error) *error = ContentError{file, where, what};
    return false;
  };
  if (!model.is_object()) return fail("", "expected a model object");
  if (auto n = model.find("name"); n != model.end() && !n->is_string()) return fail("name", "expected a string");
  auto parts = model.find("parts");
  if (parts == model.end() || !parts->is_array() || parts->empty()) return fail("parts", "a model needs a list of parts");
  for (size_t i = 0; i < parts->size(); ++i)
    if (!b.part((*parts)[i], "parts[" + std::to_string(i) + "]", -1)) return fail(b.where, b.error);
  if (auto sc = model.find("shadowCaster"); sc != model.end()) {
    if (!sc->is_object() || !sc->contains("shape")) return fail("shadowCaster", "expected a part with a shape");
    nlohmann::json caster = *sc;
    // A part with a shape must have a colour, but a shadow caster may leave it out; the copy gets
    // one so that the same check can be used.
    if (!caster.contains("colour")) caster["colour"] = "#000000";
    if (!b.part(caster, "shadowCaster", -1)) return fail(b.where, b.error);
  }
  if (model.contains("clips")) {
    std::string err;
    // The parsed set is dropped; only the fault matters here. Its text is split at the first ": "
    // into place and message, and without one the place is "clips".
    if (!ClipSet::fromJson(model["clips"], &err)) {
      const size_t colon = err.find(": ");
      return fail(colon == std::string::npos ? "clips" : err.substr(0, colon), colon == std::string::npos ? err : err.substr(colon + 2));
    }
  }
  if (model.contains("clipSet") && !model["clipSet"].is_string()) return fail("clipSet", "expected the name of a clip asset");
  glm::vec3 scale(1);
  // With an empty place the Builder would record ".scale", so the field is named here instead of
  // using b.where.
  if (!b.vec3(model, "scale", "", &scale)) return fail("scale", b.error);
  if (scale.x <= 0 || scale.y <= 0 || scale.z <= 0) return fail("scale", "expected three numbers above 0");
  if (model.contains("states")) {
    const auto& s = model["states"];
    if (!s.is_object()) return fail("states", "expected { \"0\": \"idle\", ... }");
    for (auto& [k, v] : s.items()) {
      char* end = nullptr;
      // The whole key must be a number: "2" leaves `end` at the closing zero, while "2a" leaves it
      // at the "a" and is refused. An empty key also leaves `end` at the zero, hence its own test.
      std::strtol(k.c_str(), &end, 10);
      if (k.empty() || *end || !v.is_string()) return fail("states." + k, "expected a state number and a clip name");
    }
  }
  return true;
}

GameObject* ModelLibrary::build(World& world, const nlohmann::json& model, const std::string& file, Transform* parent,
                                ContentError* error) {
  std::shared_ptr<const ModelForm> form = compile(model, file, error);
  return form ? build(world, *form, parent) : nullptr;
}

std::shared_ptr<const ModelForm> ModelLibrary::compile(const nlohmann::json& model, const std::string& file,
                                                       ContentError* error) {
  if (!validate(model, file, error)) return nullptr;
  auto form = std::make_shared<ModelForm>();
  if (model.contains("clips")) {
    // A model's own clips are read once and shared by every copy.
    const std::string key = "model:" + file;
    ClipLibrary& lib = ClipLibrary::shared();
    form->clips = lib.find(key);
    if (!form->clips) {
      // No error is asked for, as validate has already parsed the same clips.
      form->clips = ClipSet::fromJson(model["clips"], nullptr);
      lib.add(key, form->clips);
    }
  } else if (model.contains("clipSet")) {
    // Read only when the model has no "clips" of its own. validate checks just that the name is a
    // string, so a set that cannot be loaded is found here and fails the whole model.
    form->clips = ClipLibrary::shared().get(model["clipSet"].get<std::string>(), error);
    if (!form->clips) return nullptr;
  }
  form->name = model.value("name", std::string("Model"));
  Builder b;
  b.vec3(model, "scale", "", &form->scale);
  b.out = form.get();
  if (auto sc = model.find("shadowCaster"); sc != model.end()) {
    // One cheap stand-in casts the model's shadow; the parts cast none unless they say so.
    nlohmann::json caster = *sc;
    if (!caster.contains("colour")) caster["colour"] = "#000000";
    if (!caster.contains("name")) caster["name"] = "ShadowCaster";
    b.part(caster, "shadowCaster", -1, true);
    // Has to come before the loop over the parts, because each part takes this default as it is
    // read. A part with "castShadows": true still casts.
    b.castByDefault = false;
  }
  // The place needs no index, since faults were already reported by validate.
  for (size_t i = 0; i < model["parts"].size(); ++i) b.part(model["parts"][i], "parts", -1);
  // Without clips the states are dropped, as there will be no Animator to use them. Keys come in
  // text order, "10" before "2", which matters only if two keys give the same number, such as "01"
  // and "1": the animator takes the first match.
  if (form->clips && model.contains("states"))
    for (auto& [k, v] : model["states"].items()) form->states.push_back({std::atoi(k.c_str()), v.get<std::string>()});
  return form;
}

GameObject* ModelLibrary::build(World& world, const ModelForm& form, Transform* parent) {
  GameObject* root = world.createObject(form.name, parent);
  // The state is put back at the end rather than forced on, so a root that was created inactive
  // stays so.
  const bool wasActive = root->activeSelf();
  root->setActive(false);  // parts join first; the model wakes up whole
  root->addComponent<MaterialSet>();
  root->transform().setLocalScale(form.scale);
  // Parts come parents first, so each part's parent is already built when it is reached.
  std::vector<Transform*> built(form.parts.size());
  for (size_t i = 0; i < form.parts.size(); ++i) {
    const ModelForm::Part& p = form.parts[i];
    // -1 hangs the part directly under the root, so the root's scale applies to the whole model.
    GameObject* g = world.createObject(p.name, p.parent < 0 ? &root->transform() : built[static_cast<size_t>(p.parent)]);
    g->transform().setLocalPosition(p.position);
    g->transform().setLocalEulerAngles(p.rotation);
    g->transform().setLocalScale(p.scale);
    // A joint gets no renderer; its object only carries a transform for its children and for clips
    // to move.
    if (p.mesh) {
      auto* r = g->addComponent<MeshRenderer>();
      r->mesh = p.mesh;
      r->material = p.material;
      r->castShadows = p.castShadows;
      r->shadowOnly = p.shadowOnly;
    }
    built[i] = &g->transform();
  }
  if (form.clips) {
    // Added after the parts and filled in while the root is still inactive, so that the parts its
    // clips name are in place when it wakes.
    auto* a = root->addComponent<Animator>();
    a->clips = form.clips;
    a->states = form.states;
  }
  root->setActive(wasActive);
  return root;
}

std::shared_ptr<const ModelForm> ModelLibrary::form(const std::string& name, ContentError* error) {
  // Asked before the kept forms, so a model the store no longer has is not served from memory.
  if (!store_ || !store_->has(name)) {
    if (error) *error = ContentError{name, "", "no model named \"" + name + "\""};
    return nullptr;
  }
  // A form counts only for the revision it was compiled at. Any new revision makes all kept forms
  // stale, and each is compiled again when next asked for.
  if (auto it = forms_.find(name); it != forms_.end() && it->second.revision == store_->revision()) return it->second.form;
  const nlohmann::json* j = store_->document(name, error);
  if (!j) return nullptr;
  std::shared_ptr<const ModelForm> form = compile(*j, store_->pathOf(name).value_or(name), error);
  // A failed compile stores nothing, so the next request tries again and reports its fault again.
  if (form) forms_[name] = {store_->revision(), form};
  return form;
}

ModelLibrary& ModelLibrary::shared() {
  static ModelLibrary library;
  return library;
}

}  // namespace lh
