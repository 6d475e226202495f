/*
 * Turns JSON descriptions into object trees. buildScene and getTemplate both go through
 * buildObject, which runs the recursive buildNode, then the deferred fixups, and destroys the tree
 * if an error was recorded. A node that names a template calls back into getTemplate, so one
 * object can first cause a chain of templates to be built, which are then cached by name. A
 * LoadContext made for each buildObject call carries the field path, the error and the fixups.
 * prepareScene can be called repeatedly beforehand to spread the template building out.
 */
#include "engine/storage/ContentLoader.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

namespace lh {
namespace {

// False means the key is absent and `out` is untouched; true means it was present, even if its
// value was faulty. The incoming path is empty or already ends in a dot: "children[2]." plus
// "scale" gives "children[2].scale".
bool readVec3(const nlohmann::json& j, const char* key, glm::vec3& out, LoadContext& ctx) {
  auto it = j.find(key);
  if (it == j.end()) return false;
  const std::string base = ctx.path;
  ctx.path = base + key;
  FieldTraits<glm::vec3>::load(out, *it, ctx);
  ctx.path = base;
  return true;
}

void fillError(ContentError* error, const std::string& file, const std::string& where, const std::string& what) {
  if (!error) return;
  error->file = file;
  error->where = where;
  error->message = what;
}

}  // namespace

// Leaves the node's own activation to the caller. On a fault it returns null or the partly built
// node, so callers must test ctx.error and not just the result; buildObject then destroys the tree
// from its root.
GameObject* ContentLoader::buildNode(World& world, const nlohmann::json& j, Transform* parent, LoadContext& ctx) {
  if (!j.is_object()) {
    ctx.fail("expected an object description");
    return nullptr;
  }
  const std::string base = ctx.path;
  auto prefix = [&] { return base.empty() ? std::string() : base + "."; };

  GameObject* obj = nullptr;
  if (auto t = j.find("template"); t != j.end()) {
    if (!t->is_string()) {
      ctx.path = prefix() + "template";
      ctx.fail("expected a template name");
      return nullptr;
    }
    ContentError err;
    GameObject* tmpl = getTemplate(world, t->get<std::string>(), &err);
    if (!tmpl) {
      ctx.path = prefix() + "template";
      ctx.fail(err.text());  // the template's own file and place
      return nullptr;
    }
    obj = world.instantiate(*tmpl, parent, false);
  } else {
    obj = world.createObject("GameObject", parent);
    obj->setActive(false);
  }
  // The outermost node gets here before its children are built, so it claims the root and the
  // deeper calls leave it alone.
  if (!ctx.root) ctx.root = obj;

  if (auto n = j.find("name"); n != j.end() && n->is_string()) obj->setName(n->get<std::string>());
  if (auto t = j.find("tag"); t != j.end() && t->is_string()) obj->setTag(t->get<std::string>());
  if (auto l = j.find("layer"); l != j.end()) {
    // -1 means no usable layer: a boolean or a fraction leaves it there and fails the range test,
    // as 32 does, while 6 passes.
    int layer = -1;
    if (l->is_number_integer()) layer = l->get<int>();
    if (l->is_string()) layer = layerFromName(l->get<std::string>());
    if (layer < 0 || layer > 31) {
      ctx.path = prefix() + "layer";
      ctx.fail("unknown layer " + l->dump());
      return obj;
    }
    obj->setLayer(layer);
  }
  ctx.path = prefix();
  glm::vec3 v;
  if (readVec3(j, "position", v, ctx)) obj->transform().setLocalPosition(v);
  if (readVec3(j, "rotation", v, ctx)) obj->transform().setLocalEulerAngles(v);
  if (readVec3(j, "scale", v, ctx)) obj->transform().setLocalScale(v);
  ctx.path = base;

  if (auto cs = j.find("components"); cs != j.end()) {
    if (!cs->is_array()) {
      ctx.path = prefix() + "components";
      ctx.fail("expected a list");
      return obj;
    }
    for (size_t i = 0; i < cs->size(); ++i) {
      const auto& cj = (*cs)[i];
      ctx.path = prefix() + "components[" + std::to_string(i) + "]";
      auto type = cj.find("type");
      if (!cj.is_object() || type == cj.end() || !type->is_string()) {
        ctx.fail("expected an object with a \"type\"");
        return obj;
      }
      const TypeInfo* info = TypeInfo::find(type->get<std::string>());
      if (!info || !info->create) {
        ctx.fail("unknown component type \"" + type->get<std::string>() + "\"");
        return obj;
      }
      // A template copy may already carry the component: then the description overrides it.
      Component* c = nullptr;
      // Under a template, two entries of one type land on the same component, since the second
      // finds what the first added; without a template each entry adds its own.
      if (j.contains("template"))
        for (auto& existing : obj->components())
          if (&existing->typeInfo() == info) c = existing.get();
      if (!c) c = obj->addComponent(*info);
      info->loadFields(*c, cj, ctx);
      if (!ctx.error.empty()) return obj;
    }
  }
  if (auto ch = j.find("children"); ch != j.end()) {
    if (!ch->is_array()) {
      ctx.path = prefix() + "children";
      ctx.fail("expected a list");
      return obj;
    }
    for (size_t i = 0; i < ch->size(); ++i) {
      ctx.path = prefix() + "children[" + std::to_string(i) + "]";
      GameObject* child = buildNode(world, (*ch)[i], &obj->transform(), ctx);
      // Must come before `child` is used: a failed child may be null.
      if (!ctx.error.empty()) return obj;
      const auto& cj = (*ch)[i];
      auto a = cj.find("active");
      child->setActive(a == cj.end() || !a->is_boolean() || a->get<bool>());
    }
  }
  ctx.path = base;
  return obj;
}

GameObject* ContentLoader::buildObject(World& world, const nlohmann::json& description, Transform* parent,
                                       const std::string& file, bool keepInactive, ContentError* error) {
  LoadContext ctx;
  ctx.file = file;
  GameObject* root = buildNode(world, description, parent, ctx);
  // Fixups wait until the whole tree exists, so they can reach objects described later in the
  // file. The error is tested again afterwards, so a fault recorded by a fixup also discards the
  // tree.
  if (ctx.error.empty())
    for (auto& fix : ctx.fixups) fix();
  if (!ctx.error.empty()) {
    fillError(error, file, ctx.errorPath.empty() ? "top" : ctx.errorPath, ctx.error);
    if (root) world.destroyImmediate(root);
    return nullptr;
  }
  if (!keepInactive) {
    auto a = description.find("active");
    root->setActive(a == description.end() || !a->is_boolean() || a->get<bool>());
  }
  return root;
}

bool ContentLoader::buildScene(World& world, const std::string& name, ContentError* error) {
  ContentError err;
  // The pointer stays in use while nested templates call document() again, so the store has to
  // keep earlier documents in place.
  const nlohmann::json* doc = store_->document(name, &err);  // read in place: no copy of the scene
  if (!doc) {
    if (error) *error = err;
    return false;
  }
  const std::string file = store_->pathOf(name).value_or(name);
  auto objects = doc->find("objects");
  if (!doc->is_object() || objects == doc->end() || !objects->is_array()) {
    fillError(error, file, "objects", "a scene needs a list of objects");
    return false;
  }
  std::vector<GameObject*> built;
  for (size_t i = 0; i < objects->size(); ++i) {
    ContentError e;
    GameObject* obj = buildObject(world, (*objects)[i], nullptr, file, true, &e);
    if (!obj) {
      // Puts the object's index before the inner path: "children[0].layer" in the fourth object
      // becomes "objects[3].children[0].layer", and "top" becomes plain "objects[3]".
      e.where = "objects[" + std::to_string(i) + "]" + (e.where == "top" ? "" : "." + e.where);
      if (error) *error = e;
      for (GameObject* b : built) world.destroyImmediate(b);
      return false;
    }
    built.push_back(obj);
  }
  // Wake the scene only once it is whole, in file order.
  for (size_t i = 0; i < built.size(); ++i) {
    const auto& oj = (*objects)[i];
    auto a = oj.find("active");
    // Persistence is set before activation, and is read for the scene's top-level objects, not for
    // their children.
    if (auto p = oj.find("persistent"); p != oj.end() && p->is_boolean() && p->get<bool>()) built[i]->setPersistent();
    built[i]->setActive(a == oj.end() || !a->is_boolean() || a->get<bool>());
  }
  return true;
}

// Templates take their own "active" flag from buildObject; this inactive parent is what keeps them
// dormant.
Transform& ContentLoader::templateRoot(World& world) {
  if (!templateRoot_) {
    GameObject* r = world.createObject("[Templates]");
    r->setActive(false);
    r->setPersistent();
    templateRoot_ = r;
  }
  return templateRoot_->transform();
}

GameObject* ContentLoader::getTemplate(World& world, const std::string& name, ContentError* error) {
  if (auto it = templates_.find(name); it != templates_.end() && it->second) return it->second.get();
  ContentError err;
  const nlohmann::json* doc = store_->document(name, &err);  // read in place: no copy of the template
  if (!doc) {
    if (error) *error = err;
    return nullptr;
  }
  const std::string file = store_->pathOf(name).value_or(name);
  // If A copies B and B copies A, the set holds A and B when A is asked for again, so the insert
  // fails and the recursion ends.
  if (!building_.insert(name).second) {
    fillError(error, file, "", "the template \"" + name + "\" copies itself, directly or through the templates it copies");
    return nullptr;
  }
  GameObject* obj = buildObject(world, *doc, &templateRoot(world), file, false, error);
  // Erased on failure too, or the next attempt would be mistaken for a template copying itself.
  building_.erase(name);
  if (!obj) return nullptr;
  templates_[name] = obj;
  return obj;
}

// True means this call attempted a build, even one that failed. The failure is remembered here but
// not consulted by getTemplate, so a real use tries again and reports the reason.
bool ContentLoader::prepareTemplate(World& world, const std::string& name) {
  if (auto it = templates_.find(name); it != templates_.end() && it->second) return false;
  if (unbuildable_.count(name)) return false;
  if (!getTemplate(world, name)) unbuildable_.insert(name);
  return true;
}

// Each call walks the scene from the top and stops after one attempt. With templates T1, T1, T2
// the calls return false, false, true. Remembering unbuildable names is what lets the sequence end
// when a template is faulty.
bool ContentLoader::prepareScene(World& world, const std::string& name) {
  ContentError unread;
  const nlohmann::json* doc = store_->document(name, &unread);
  if (!doc) return true;
  // Depth first through the objects and their children, in file order.
  std::vector<const nlohmann::json*> stack{doc};
  while (!stack.empty()) {
    const nlohmann::json* j = stack.back();
    stack.pop_back();
    if (j->is_object()) {
      if (auto t = j->find("template"); t != j->end() && t->is_string() && prepareTemplate(world, t->get<std::string>()))
        return false;
      // Lists are pushed backwards because the stack pops the last entry first: a, b, c goes in as
      // c, b, a and comes out in file order.
      for (const char* key : {"children", "objects"})
        if (auto list = j->find(key); list != j->end() && list->is_array())
          for (auto it = list->rbegin(); it != list->rend(); ++it) stack.push_back(&*it);
    }
  }
  return true;
}

// The callback captures `this`, so the loader must outlive the world's use of it. The world
// receives just true or false; the reason goes to the log.
void ContentLoader::install(World& world) {
  world.setSceneBuilder([this](World& w, const std::string& scene) {
    ContentError err;
    if (buildScene(w, scene, &err)) return true;
    log::error("{}", err.text());
    return false;
  });
}

}  // namespace lh
