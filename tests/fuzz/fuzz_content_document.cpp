// libFuzzer target: any text given as one content file is read and built the way the game
// uses that kind of file, or refused with a message; never a crash or a hang.
//
//   fuzz_content_document NEW_CORPUS_DIR CONTENT_DIR [libFuzzer options]
//
// The game's own content folder is the seed corpus (libFuzzer reads its files recursively and
// writes what it finds into the first folder, so that one must be a scratch folder);
// tools/fuzz.sh runs it that way. The content folder of the source tree is also mounted, so
// that the references of the document (templates, clip sets, the other configuration assets)
// resolve; LANEHOLD_FUZZ_CONTENT=<folder> mounts another one.
//
// The text takes the place of an asset of the kind its shape says (several kinds when it
// could be several): a configuration asset goes through the game data's loading and checks,
// a model is built and animated through its states, a clip set through a model that uses it,
// a scene's objects are built as the scene loader builds them (but not woken: that runs the
// game itself), and any other object is built as a template and copied, as the pool copies.

#include "engine/anim/Animator.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/ModelLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/ContentLoader.h"
#include "engine/storage/ResourceStore.h"
#include "game/data/GameDataManager.h"
#include "game/startup/GameTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using lh::ContentError;
using nlohmann::json;

// The asset each kind of document stands in for.
constexpr const char* kModel = "Model_DemoGuard";  // a biped that names its clip set
constexpr const char* kScene = "SampleScene";
constexpr const char* kTemplate = "Turret";  // unless the document names an asset of its own

// A configuration asset and the top-level keys that mark a document as one of its kind.
struct ConfigKind {
  const char* asset;
  std::vector<const char*> keys;
};
const ConfigKind kConfigs[] = {
    {"Config_PlayerUnit", {"coinPerLevels", "maxUnitEquipped", "dataDetails"}},
    {"Config_EnemyUnit", {"dataDetails"}},
    {"Config_Map", {"maps", "unitRewards", "vipEnemyUnits"}},
    {"Config_OnlineReward", {"timeToNextReward", "rewards"}},
    {"Config_Booster", {"kits", "units"}},
    {"Config_Sound", {"bgm", "gameplaySounds", "uiSounds"}},
    {"Config_DailyReward", {"items"}},
    {"Config_Shop", {"items"}},
};

lh::ResourceStore& store() { return lh::ResourceStore::shared(); }

// A clip set and one model that names it, found once in the mounted content.
std::string gClipSet;
std::string gClipModel;

bool isConfigName(const std::string& name) { return name.rfind("Config_", 0) == 0; }

// Builds the model asset `name` and plays each of its states for two frames.
void buildModel(lh::World& world, const std::string& name) {
  ContentError error;
  lh::GameObject* model = lh::ModelLibrary::shared().build(world, name, nullptr, &error);
  if (!model) return;
  if (auto* animator = model->getComponent<lh::Animator>()) {
    for (const lh::AnimatorState& s : animator->states) {
      animator->setState(s.state);
      world.stepFrames(2);
    }
  }
  world.destroyImmediate(model);
}

void asConfig(lh::World& world, const std::string& text, const json& doc) {
  std::vector<std::string> put;
  for (const ConfigKind& kind : kConfigs) {
    bool matches = false;
    for (const char* key : kind.keys) matches = matches || doc.contains(key);
    if (!matches) continue;
    ContentError error;
    store().putText(kind.asset, text, &error);
    put.push_back(kind.asset);
  }
  if (put.empty()) return;
  lh::GameObject* services = world.createObject("Services");
  services->addComponent<lh::GameDataManager>()->LoadData(store());
  world.destroyImmediate(services);
  for (const std::string& name : put) store().dropText(name);
}

void asModel(lh::World& world, const std::string& text) {
  ContentError error;
  if (store().putText(kModel, text, &error)) buildModel(world, kModel);
  store().dropText(kModel);
}

void asClipSet(lh::World& world, const std::string& text) {
  if (gClipSet.empty()) return;
  ContentError error;
  if (store().putText(gClipSet, text, &error)) buildModel(world, gClipModel);
  store().dropText(gClipSet);
}

void asScene(lh::World& world, const json& doc) {
  auto objects = doc.find("objects");
  if (objects == doc.end() || !objects->is_array()) return;
  const std::string file = store().pathOf(kScene).value_or(kScene);
  auto& loader = world.system<lh::ContentLoader>();
  for (const json& description : *objects) {
    ContentError error;
    lh::GameObject* built = loader.buildObject(world, description, nullptr, file, true, &error);
    if (!built) break;  // the scene loader stops at the first fault, too
    world.destroyImmediate(built);
  }
}

void asTemplate(lh::World& world, const std::string& text, const json& doc) {
  std::string name = kTemplate;
  if (auto n = doc.find("name"); n != doc.end() && n->is_string()) {
    const std::string own = n->get<std::string>();
    if (store().has(own) && !isConfigName(own)) name = own;
  }
  ContentError error;
  if (store().putText(name, text, &error)) {
    auto& loader = world.system<lh::ContentLoader>();
    if (lh::GameObject* tmpl = loader.getTemplate(world, name, &error)) world.instantiate(*tmpl, nullptr, false);
  }
  store().dropText(name);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  lh::setConsoleLevel(lh::LogLevel::Off);  // every fault is a log line; thousands a second
  lh::registerGameTypes();
  const char* dir = std::getenv("LANEHOLD_FUZZ_CONTENT");
  ContentError error;
  if (!store().mount(dir ? dir : LANEHOLD_SOURCE_CONTENT, &error) || !store().verifyAll(&error)) {
    std::fprintf(stderr, "fuzz_content_document: %s\n", error.text().c_str());
    std::exit(1);
  }
  for (const std::string& name : store().names()) {
    if (name.rfind("Model_", 0) != 0) continue;
    auto model = store().loadJson(name, &error);
    if (!model) continue;
    auto set = model->find("clipSet");
    if (set != model->end() && set->is_string()) {
      gClipSet = set->get<std::string>();
      gClipModel = name;
      break;
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // Start-up first reads every file: it must parse and hold one object, or nothing is built.
  ContentError error;
  std::optional<json> read;
  if (store().putText(kTemplate, text, &error)) read = store().loadJson(kTemplate, &error);
  store().dropText(kTemplate);
  if (!read || !read->is_object()) return 0;
  const json& doc = *read;

  lh::World world;
  if (doc.contains("objects")) asScene(world, doc);
  if (doc.contains("parts")) asModel(world, text);
  else if (doc.contains("clips")) asClipSet(world, text);
  asConfig(world, text, doc);
  if (!doc.contains("objects") && !doc.contains("parts") && !doc.contains("clips")) asTemplate(world, text, doc);
  lh::ClipLibrary::shared().clear();  // it keeps the sets it read by name
  return 0;
}
