/*
 * Checks the whole content store: that its documents fit their shape and that the names in them
 * lead to something that exists. ContentCheck::run has the store verify its documents first and
 * starts a Checker only if that succeeds. The Checker sorts the documents into shapes, collects
 * names from the configuration, the objects and the scenes, and resolves them at the end against
 * the shapes or the caller's lookups. References by which templates copy each other are also kept
 * apart, to find loops. soundsOf separately builds a function that answers whether Config_Sound
 * makes a given name.
 */
#include "game/data/ContentCheck.h"

#include "engine/core/DescriptionCheck.h"
#include "engine/core/EnumNames.h"
#include "game/data/GameDataManager.h"
#include "game/data/SoundTypes.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace lh {
namespace {

// What a document is taken to be, decided by shapeOf. Object is the fallback and is what a
// template name must lead to. A ClipSet gets no check of its own in run; it matters as the target
// of names.
enum class Shape { Config, Model, ClipSet, Scene, Object };

// A name found in the content, held until it can be resolved. The kind selects how it is looked
// up, while file and path say where a fault is reported.
struct Named {
  std::string kind;
  std::string name;
  std::string file;
  std::string path;
};

// Meant for a single run: its maps and lists fill up as run proceeds and are not reset. It keeps
// references to the store, the lookups and the fault list, which must outlive it.
class Checker {
 public:
  Checker(ResourceStore& store, const ContentCheck::Lookups& lookups, std::vector<ContentError>& out)
      : store_(store), lookups_(lookups), out_(out) {}

  void run() {
    // Shapes come first because the later steps ask about other documents, whatever their place in
    // the order. The documents are dereferenced untested here and below, which rests on verifyAll
    // having succeeded beforehand.
    for (const std::string& name : store_.names()) shapes_[name] = shapeOf(name, *store_.document(name, nullptr));
    configuration();
    for (const auto& [name, shape] : shapes_) {
      const nlohmann::json& doc = *store_.document(name, nullptr);
      // A fresh collector for each document, since the paths inside it are relative to that
      // document; file names are added when its results are taken over below.
      FieldCheck c;
      if (shape == Shape::Object) DescriptionCheck::object(doc, c);
      if (shape == Shape::Scene) DescriptionCheck::scene(doc, c);
      if (shape == Shape::Model) model(doc, c);
      if (shape == Shape::Object) sources(doc, "", c);
      if (shape == Shape::Scene)
        if (auto objects = doc.find("objects"); objects != doc.end() && objects->is_array())
          for (size_t i = 0; i < objects->size(); ++i) sources((*objects)[i], fmt::format("objects[{}]", i), c);
      const std::string file = fileOf(name);
      // Without an action lookup nothing can be decided about actions, so the walk is left out.
      if (lookups_.action && (shape == Shape::Object || shape == Shape::Scene)) actions(doc, "", file);
      for (auto& f : c.faults) add(file, f.path, f.message);
      for (auto& r : c.references) {
        // A copy reference goes into both lists: named_ to see that the template exists, copies_
        // to follow it in the search for loops.
        if (r.kind == DescriptionCheck::kCopy) copies_[name].push_back({r.kind, r.name, file, r.path});
        named_.push_back({r.kind, r.name, file, r.path});
      }
    }
    // Resolved only now, when the names from the configuration and from all documents are
    // together.
    for (const Named& n : named_) resolve(n);
    cycles();
  }

 private:
  static Shape shapeOf(const std::string& name, const nlohmann::json& doc) {
    for (const char* config : GameDataManager::kAssetNames)
      if (name == config) return Shape::Config;
    // The order of the tests matters: a model may carry clips of its own, so a document with both
    // "parts" and "clips" must be recognized as a model before "clips" is looked at. Configuration
    // is recognized by name alone, whatever keys it has.
    if (doc.contains("parts")) return Shape::Model;
    if (doc.contains("clips")) return Shape::ClipSet;
    if (doc.contains("objects")) return Shape::Scene;
    return Shape::Object;
  }

  // Where the store has no path for a name, one is formed from the name, so Config_Shop is
  // reported as "Config_Shop.json".
  std::string fileOf(const std::string& name) const { return store_.pathOf(name).value_or(name + ".json"); }
  void add(std::string file, std::string where, std::string message) {
    out_.push_back({std::move(file), std::move(where), std::move(message)});
  }
  // An unknown name has no shape, so the answer is false whichever one is asked for.
  bool is(const std::string& name, Shape shape) const {
    auto it = shapes_.find(name);
    return it != shapes_.end() && it->second == shape;
  }

  // The clip names of a clip set (or of a model's own clips).
  std::set<std::string> clipsOf(const nlohmann::json& doc) const {
    std::set<std::string> names;
    auto clips = doc.find("clips");
    if (clips == doc.end() || !clips->is_array()) return names;
    // Entries that are not objects or have no text as their name are passed over, so such a clip
    // counts as unknown to the states that use it.
    for (const auto& clip : *clips)
      if (auto n = clip.find("name"); clip.is_object() && n != clip.end() && n->is_string()) names.insert(n->get<std::string>());
    return names;
  }

  // A model names its clip set, and its states name clips in it.
  void model(const nlohmann::json& doc, FieldCheck& c) {
    // A model without a clipSet uses the clips in its own document.
    const nlohmann::json* clips = &doc;
    if (auto set = doc.find("clipSet"); set != doc.end() && set->is_string()) {
      const std::string name = set->get<std::string>();
      // Another model is accepted as well as a clip set, and its clips are then used.
      if (!is(name, Shape::ClipSet) && !is(name, Shape::Model)) {
        c.path = "clipSet";
        c.fail(fmt::format("no clip set \"{}\"", name));
        // Ends here because with no set to look in, every state would be reported for the same
        // cause.
        return;
      }
      clips = store_.document(name, nullptr);
    }
    auto states = doc.find("states");
    if (states == doc.end() || !states->is_object()) return;
    const std::set<std::string> known = clipsOf(*clips);
    for (const auto& [state, clip] : states->items()) {
      if (!clip.is_string() || known.count(clip.get<std::string>())) continue;
      // The path is set before each fail, which is given only the message.
      c.path = "states." + state;
      c.fail(fmt::format("no clip \"{}\" in the model's clips", clip.get<std::string>()));
    }
  }

  // A battle sound plays on the audio source of the object that makes it; without one it never
  // starts. The game's components name their battle sound in a field "sound" or "soundType", and
  // a field left out plays its default, so that is read from a fresh component of the type.
  void sources(const nlohmann::json& object, const std::string& at, FieldCheck& c) {
    if (!object.is_object()) return;
    auto components = object.find("components");
    // One AudioSource is enough for all components of the object. It does not count for the
    // children, which are each examined with their own components.
    if (components != object.end() && components->is_array() && !hasSource(*components)) {
      for (size_t i = 0; i < components->size(); ++i) {
        const nlohmann::json& component = (*components)[i];
        const TypeInfo* info = typeOf(component);
        // A component whose type is not known has no fields to ask about and is skipped.
        if (!info) continue;
        for (const char* field : {"sound", "soundType"}) {
          if (!info->findField(field)) continue;
          auto authored = component.find(field);
          // The authored value wins; the type's default is fetched only when the field is left
          // out.
          const nlohmann::json value = authored != component.end() ? *authored : defaultOf(*info, field);
          if (!value.is_string()) continue;
          const auto sound = enumFromName<GameplaySound>(value.get<std::string>());
          // A text that is no GameplaySound is not this check's concern, and None starts nothing,
          // so neither calls for a source.
          if (!sound || *sound == GameplaySound::None) continue;
          c.path = FieldCheck::join(at, fmt::format("components[{}].{}", i, field));
          c.fail(fmt::format("{} plays \"{}\" but its object has no AudioSource to play it", info->name,
                             value.get<std::string>()));
        }
      }
    }
    // The path grows with the depth, for example "objects[0].children[2].components[1].sound".
    if (auto children = object.find("children"); children != object.end() && children->is_array())
      for (size_t i = 0; i < children->size(); ++i)
        sources((*children)[i], FieldCheck::join(at, fmt::format("children[{}]", i)), c);
    c.path.clear();
  }
  // Gives null for a component that is no object, has no text as its type or names a type that
  // TypeInfo does not find.
  static const TypeInfo* typeOf(const nlohmann::json& component) {
    auto type = component.find("type");
    if (!component.is_object() || type == component.end() || !type->is_string()) return nullptr;
    return TypeInfo::find(type->get<std::string>());
  }
  static bool hasSource(const nlohmann::json& components) {
    for (const nlohmann::json& component : components)
      for (const TypeInfo* t = typeOf(component); t; t = t->base)
        if (t->name == "AudioSource") return true;
    return false;
  }
  // The field's value in a component of the type as made, before any content is read into it.
  // Only the fields of the type that declares it are read: others may hold what only a built
  // object has.
  nlohmann::json defaultOf(const TypeInfo& info, const std::string& field) {
    // Climbs from the component's type towards its bases until it reaches the one that declares
    // the field itself.
    const TypeInfo* owner = &info;
    while (owner && !(owner->ownFields && std::any_of(owner->ownFields->begin(), owner->ownFields->end(),
                                                      [&](const auto& f) { return f->name == field; })))
      owner = owner->base;
    // Null JSON is the answer when no type declares the field or no component can be made or
    // saved. The caller accepts only text, so it then skips the field.
    if (!owner || !owner->saveOwn || !info.create) return nullptr;
    // The key uses the component's own type rather than the declaring one, because a derived type
    // may start an inherited field at another value.
    const std::string key = info.name + "." + field;
    auto it = defaults_.find(key);
    if (it == defaults_.end()) {
      nlohmann::json value;
      // The component is made as the full type but saved through the declaring type alone. It is
      // destroyed at once; the cached value remains, even if it is null, so no type is built twice
      // for the same field.
      if (std::unique_ptr<Component> made = info.create()) value = owner->saveOwn(*made).value(field, nlohmann::json());
      it = defaults_.emplace(key, std::move(value)).first;
    }
    return it->second;
  }

  // The configuration, read once; the names its records hold are looked up with the rest.
  void configuration() {
    GameDataManager data;
    // Load errors already carry their file and place and are taken over unchanged. The walk goes
    // on afterwards, and each asset is tested for null before it is read.
    if (!data.LoadData(store_))
      for (const ContentError& e : data.loadErrors()) out_.push_back(e);
    // Queues a name for resolve. An empty value means that nothing is referred to and is dropped;
    // the kind has to be one of the words that resolve tells apart.
    auto name = [&](const char* asset, const char* kind, std::string value, std::string path) {
      if (!value.empty()) named_.push_back({kind, std::move(value), fileOf(asset), std::move(path)});
    };
    auto shopIcon = [&](const char* asset, const ObjectInShop& o, const std::string& at) { name(asset, "sprite", o.icon, at + ".icon"); };
    if (const PlayerUnitConfig* p = data.playerUnitConfig()) {
      const char* A = "Config_PlayerUnit";
      for (size_t i = 0; i < p->dataDetails.size(); ++i) {
        const PlayerUnitDataDetail& r = *p->dataDetails[i];
        const std::string at = fmt::format("dataDetails[{}]", i);
        name(A, "template", r.prefab, at + ".prefab");
        shopIcon(A, r, at);
        const UpgradeDataDetail& u = r.upgradeDataDetails;
        // Each level's template is called by the text name of its UnitType, so that name must
        // exist as a template. The list is ignored when the flag is off.
        if (u.isMultiplePrefabLevel)
          for (size_t l = 0; l < u.UnitTypePerLevels.size(); ++l)
            name(A, "template", std::string(enumName(u.UnitTypePerLevels[l])),
                 fmt::format("{}.upgradeDataDetails.UnitTypePerLevels[{}]", at, l));
      }
    }
    if (const EnemyUnitConfig* e = data.enemyUnitConfig()) {
      const char* A = "Config_EnemyUnit";
      for (size_t i = 0; i < e->dataDetails.size(); ++i) {
        const EnemyUnitDataDetail& r = *e->dataDetails[i];
        const std::string at = fmt::format("dataDetails[{}]", i);
        name(A, "template", r.prefab, at + ".prefab");
        shopIcon(A, r, at);
        // The record holds the mesh name without the prefix, while the model document is stored
        // under the prefixed name, so the two are joined before the lookup.
        for (size_t s = 0; s < r.allSkins.size(); ++s)
          if (!r.allSkins[s].mesh.empty())
            name(A, "model", EnemySkinItemDetail::kModelPrefix + r.allSkins[s].mesh, fmt::format("{}.allSkins[{}].mesh", at, s));
      }
    }
    // Serves the win wheel, daily and online lists, whose entries all have an icon; `field` is the
    // list's name in the path.
    auto rewards = [&](const char* asset, const auto& list, const char* field) {
      for (size_t i = 0; i < list.size(); ++i) name(asset, "sprite", list[i]->icon, fmt::format("{}[{}].icon", field, i));
    };
    if (const MapConfig* m = data.mapConfig()) {
      const char* A = "Config_Map";
      for (size_t i = 0; i < m->maps.size(); ++i) {
        const std::string at = fmt::format("maps[{}]", i);
        name(A, "template", m->maps[i]->prefab, at + ".prefab");
        name(A, "sprite", m->maps[i]->icon, at + ".icon");
        name(A, "sprite", m->maps[i]->turretIcon, at + ".turretIcon");
      }
      rewards(A, m->rewards, "rewards");
    }
    if (const BoosterConfig* b = data.boosterConfig()) {
      const char* A = "Config_Booster";
      for (size_t i = 0; i < b->kits.size(); ++i) {
        const std::string at = fmt::format("kits[{}]", i);
        shopIcon(A, *b->kits[i], at);
        name(A, "template", b->kits[i]->kit, at + ".kit");
      }
      // The kits are a list but units is a single optional record, so it needs its own null test.
      if (b->units) {
        shopIcon(A, *b->units, "units");
        name(A, "template", b->units->kit, "units.kit");
      }
    }
    if (const ShopConfig* s = data.shopConfig())
      for (size_t i = 0; i < s->items.size(); ++i) shopIcon("Config_Shop", *s->items[i], fmt::format("items[{}]", i));
    if (const DailyRewardConfig* d = data.dailyRewardConfig()) rewards("Config_DailyReward", d->items, "items");
    if (const OnlineRewardConfig* o = data.onlineRewardConfig()) rewards("Config_OnlineReward", o->rewards, "rewards");
    if (const SoundConfig* s = data.soundConfig()) {
      const char* A = "Config_Sound";
      for (size_t i = 0; i < s->uiSounds.size(); ++i) name(A, "sound", s->uiSounds[i].clip, fmt::format("uiSounds[{}].clip", i));
      for (size_t i = 0; i < s->gameplaySounds.size(); ++i)
        name(A, "sound", s->gameplaySounds[i].clip, fmt::format("gameplaySounds[{}].clip", i));
      name(A, "sound", s->bgm, "bgm");
    }
  }

  // Every control's action ({"target": "Path:Type", "method": ...}) names an operation its
  // target's type offers: a button whose action nothing runs would be silently dead.
  void actions(const nlohmann::json& j, const std::string& path, const std::string& file) {
    // Walks any JSON value and extends the path on the way: "[2]" for an array element, ".key" for
    // a member.
    if (j.is_array()) {
      for (size_t i = 0; i < j.size(); ++i) actions(j[i], fmt::format("{}[{}]", path, i), file);
      return;
    }
    if (!j.is_object()) return;
    const auto target = j.find("target"), method = j.find("method");
    // Both keys must hold text for the object to count as an action. Its members are then not
    // searched any further; any other object is searched member by member.
    if (target != j.end() && method != j.end() && target->is_string() && method->is_string()) {
      const std::string& t = target->get_ref<const std::string&>();
      // The last colon separates the type, so "Menu/Play:Button" gives "Button" even if the path
      // in front held a colon. Without a colon the type is empty, and a fault names the whole
      // target.
      const size_t colon = t.rfind(':');
      const std::string type = colon == std::string::npos ? std::string() : t.substr(colon + 1);
      const std::string& m = method->get_ref<const std::string&>();
      if (!lookups_.action(type, m))
        add(file, path + ".method", fmt::format("no action \"{}\" on {}", m, type.empty() ? t : type));
      return;
    }
    for (const auto& [key, value] : j.items()) actions(value, path.empty() ? key : path + "." + key, file);
  }

  // Chooses the lookup by kind. A kind not listed here passes, as do sounds and sprites when the
  // caller gave no lookup for them.
  void resolve(const Named& n) {
    bool found = true;
    std::string noun = n.kind;
    if (n.kind == "template" || n.kind == DescriptionCheck::kCopy) {
      noun = "template";
      found = is(n.name, Shape::Object);
    } else if (n.kind == "model") {
      found = is(n.name, Shape::Model);
    } else if (n.kind == "clips") {
      noun = "clip set";
      // The same choice as in model(): a model can stand in for a clip set.
      found = is(n.name, Shape::ClipSet) || is(n.name, Shape::Model);
    } else if (n.kind == "scene") {
      found = is(n.name, Shape::Scene);
    } else if (n.kind == "sound") {
      found = !lookups_.sound || lookups_.sound(n.name);
    } else if (n.kind == "sprite") {
      found = !lookups_.sprite || lookups_.sprite(n.name);
    }
    if (!found) add(n.file, n.path, fmt::format("no {} \"{}\"", noun, n.name));
  }

  // A template that copies itself, directly or through the templates it copies, could never
  // be built; each such loop is named once, at the copy that closes it.
  void cycles() {
    // Indexing a new name yields 0, which means not visited yet.
    std::map<std::string, int> state;  // 1 on the path being walked, 2 done
    std::function<void(const std::string&)> walk = [&](const std::string& name) {
      state[name] = 1;
      // The recursion may add keys to copies_ while this loop runs; a std::map leaves references
      // to its existing elements valid when that happens.
      for (const Named& copy : copies_[name]) {
        const int s = state[copy.name];
        // If A copies B and B copies A, walking A reaches B, whose copy leads back to A while A is
        // still marked 1, so the fault lands on B's entry. If A copies B and C, and both copy D,
        // then D is already 2 the second time and nothing is reported.
        if (s == 1)
          add(copy.file, copy.path,
              fmt::format("the template \"{}\" copies itself, directly or through the templates it copies", copy.name));
        else if (s == 0 && is(copy.name, Shape::Object))
          walk(copy.name);
      }
      state[name] = 2;
    };
    // Templates reached from an earlier start are already marked 2 and are not walked again, which
    // keeps a loop from being reported once for each of its members.
    for (const auto& [name, shape] : shapes_)
      if (shape == Shape::Object && state[name] == 0) walk(name);
  }

  ResourceStore& store_;
  const ContentCheck::Lookups& lookups_;
  std::vector<ContentError>& out_;
  // Ordered by name, so the documents are checked, and their faults listed, in the same order on
  // every run.
  std::map<std::string, Shape> shapes_;
  std::vector<Named> named_;
  std::map<std::string, std::vector<Named>> copies_;
  std::map<std::string, nlohmann::json> defaults_;  // "Type.field" -> its value as made
};

}  // namespace

bool ContentCheck::run(ResourceStore& store, const Lookups& lookups, std::vector<ContentError>* faults) {
  std::vector<ContentError> found;
  ContentError parse;
  if (!store.verifyAll(&parse)) {
    // If verification fails, its error is the only one reported, because the Checker counts on
    // every document being readable.
    found.push_back(std::move(parse));
  } else {
    Checker(store, lookups, found).run();
  }
  // Decided before the list is moved out, since its content cannot be relied on afterwards. The
  // caller's list is replaced, not extended, and may be null if only the answer matters.
  const bool ok = found.empty();
  if (faults) *faults = std::move(found);
  return ok;
}

// The returned function refers to the store, so it must not be used after the store is gone.
std::function<bool(const std::string&)> ContentCheck::soundsOf(ResourceStore& store) {
  // Read when first asked and again whenever the store's content changed.
  struct Known {
    std::set<std::string> names;
    uint64_t revision = 0;
    bool read = false;
  };
  // Shared ownership lets copies of the returned function use one set of names rather than each
  // reading the document again.
  auto known = std::make_shared<Known>();
  return [&store, known](const std::string& name) {
    // The separate flag forces the first read even if the store's revision then equals the initial
    // 0.
    if (!known->read || known->revision != store.revision()) {
      known->names.clear();
      ContentError ignored;
      // Reads the raw document instead of the parsed configuration and skips entries that lack a
      // text name. If the document cannot be had, the set stays empty and every name is answered
      // with false.
      if (const nlohmann::json* doc = store.document("Config_Sound", &ignored); doc && doc->is_object())
        for (const char* list : {"clips", "music"})
          if (auto it = doc->find(list); it != doc->end() && it->is_array())
            for (const nlohmann::json& entry : *it)
              if (entry.is_object() && entry.contains("name") && entry["name"].is_string())
                known->names.insert(entry["name"].get<std::string>());
      // Recorded even if nothing could be read, so a failed read is not tried again until the
      // revision changes.
      known->revision = store.revision();
      known->read = true;
    }
    return known->names.count(name) > 0;
  };
}

}  // namespace lh
