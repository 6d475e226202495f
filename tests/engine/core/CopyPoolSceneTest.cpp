/*
 * Checks how objects come into a World: copied from a template, taken from a pool, or built from
 * JSON files. One component, Walker, serves all three; its field table decides what a copy carries
 * over and which JSON keys can set it. The content tests write files to a temporary folder, mount
 * it in the shared ResourceStore and let the world's ContentLoader build scenes and templates from
 * them. Files are written before the folder is mounted, and the loader is installed before the
 * world itself is asked to build or load a scene.
 */
#include "engine/core/ObjectPool.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/storage/ContentLoader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace lh {

// The gap in the values means a name has to lead to its own value, not to its position: "Angry" is
// 2, not 1.
enum class Mood { Calm = 0, Angry = 2 };
LH_ENUM_NAMES(Mood, Calm, Angry)

struct Stats {
  float health = 10;
  std::vector<int> levels;
  static void describe(FieldTable<Stats>& f) { f.field("health", &Stats::health).field("levels", &Stats::levels); }
};

class Walker : public Component {
  LH_COMPONENT(Walker, Component)
 public:
  float speed = 1;            // units per second
  Mood mood = Mood::Calm;
  Stats stats;
  Ref<GameObject> head;       // inside the tree: remapped in copies
  Ref<GameObject> outside;    // outside the tree: kept
  Ref<Walker> buddy;
  int perLife = 0;            // not in the table: every copy starts at 0
  int enables = 0;
  glm::vec3 positionOnEnable{0};
  // Notes where the object stood at the moment it woke, so tests can tell whether it was placed
  // before or after it was enabled.
  void onEnable() override {
    ++enables;
    positionOnEnable = transform().position();
  }
  // The strings double as JSON keys in the content files. `perLife`, `enables` and
  // `positionOnEnable` are left out, so a fresh copy starts with their defaults.
  static void describe(FieldTable<Walker>& f) {
    f.field("speed", &Walker::speed)
        .field("mood", &Walker::mood)
        .field("stats", &Walker::stats)
        .field("head", &Walker::head)
        .field("outside", &Walker::outside)
        .field("buddy", &Walker::buddy);
  }
};
LH_DEFINE_COMPONENT(Walker)

namespace {

class CopyTest : public ::testing::Test {
 protected:
  // A fixture that overrides this has to call it too, because content files name Walker by its
  // type.
  void SetUp() override { TypeInfo::registerType<Walker>(); }
  World world;
};

TEST_F(CopyTest, CopyRemapsReferencesInsideTheTreeAndKeepsOthers) {
  GameObject* elsewhere = world.createObject("elsewhere");
  GameObject* tmpl = world.createObject("unit");
  // Deactivated before Walker is added, so the template's component does not wake. A copy made
  // from it is active all the same, as its recorded position shows.
  tmpl->setActive(false);
  GameObject* head = world.createObject("head", &tmpl->transform());
  head->transform().setLocalPosition({0, 2, 0});
  auto* w = tmpl->addComponent<Walker>();
  w->speed = 3;
  w->mood = Mood::Angry;
  w->stats.levels = {1, 2};
  w->head = head;
  w->outside = elsewhere;
  w->buddy = w;
  w->perLife = 7;

  GameObject* copy = world.instantiate(*tmpl, {5, 0, 0}, glm::quat(1, 0, 0, 0));
  auto* c = copy->getComponent<Walker>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->speed, 3);
  EXPECT_EQ(c->mood, Mood::Angry);
  EXPECT_EQ(c->stats.levels, (std::vector<int>{1, 2}));
  EXPECT_EQ(c->head.get(), &copy->transform().child(0)->gameObject());
  EXPECT_EQ(c->outside.get(), elsewhere);
  EXPECT_EQ(c->buddy.get(), c);
  EXPECT_EQ(c->perLife, 0);
  EXPECT_EQ(c->positionOnEnable, glm::vec3(5, 0, 0));  // placed before it woke
  EXPECT_FALSE(w->isAwake());                           // the template stays asleep
}

class PoolTest : public CopyTest {};

TEST_F(PoolTest, DespawnedCopiesAreReusedAndDelayedDespawnRespectsNewLives) {
  auto& pool = world.system<ObjectPool>();
  GameObject* tmpl = world.createObject("t");
  tmpl->setActive(false);
  tmpl->addComponent<Walker>();

  GameObject* a = pool.spawn(*tmpl, {1, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_EQ(a->getComponent<Walker>()->positionOnEnable, glm::vec3(1, 0, 0));
  a->getComponent<Walker>()->perLife = 5;
  pool.despawn(a);
  EXPECT_FALSE(a->activeInHierarchy());
  EXPECT_EQ(pool.parkedCount(*tmpl), 1u);

  // With one copy parked, spawn wakes it again instead of making another: a second onEnable, and
  // `perLife` still 5 from the life before.
  GameObject* b = pool.spawn(*tmpl, {2, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(a, b);                                   // the same copy again
  EXPECT_EQ(b->getComponent<Walker>()->perLife, 5);  // fields survive: reset is the component's job
  EXPECT_EQ(b->getComponent<Walker>()->enables, 2);

  pool.despawn(b, 1.0f);
  world.stepSeconds(0.5f);
  EXPECT_TRUE(b->activeInHierarchy());
  world.stepSeconds(0.6f);
  EXPECT_FALSE(b->activeInHierarchy());

  // A late despawn aimed at an earlier life leaves the new life alone.
  GameObject* c = pool.spawn(*tmpl);
  // Two despawns are asked for one life; the immediate one ends it, so the pending one must lapse.
  // Its 0.5 s runs out within the 1 s stepped below, while the same object is in its next life.
  pool.despawn(c, 0.5f);
  pool.despawn(c);
  GameObject* d = pool.spawn(*tmpl);
  ASSERT_EQ(c, d);
  world.stepSeconds(1.0f);
  EXPECT_TRUE(d->activeInHierarchy());
}

// --- content files -------------------------------------------------------------------------

class ContentTest : public CopyTest {
 protected:
  void SetUp() override {
    CopyTest::SetUp();
    dir = std::filesystem::temp_directory_path() / ("lh_content_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    // The store is shared by the whole process, so a mount left here would carry over into the
    // next test.
    ResourceStore::shared().unmount();
    std::filesystem::remove_all(dir);
  }
  void write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the whole text is in the file
    // before a mount reads it.
    std::ofstream(dir / (name + ".json")) << text;
  }
  void mount() {
    ContentError err;
    ASSERT_TRUE(ResourceStore::shared().mount(dir.string(), &err)) << err.text();
  }
  std::filesystem::path dir;
};

TEST_F(ContentTest, SceneWithTemplateCopiesAndForwardReferences) {
  write("Unit", R"({"name": "Unit", "components": [{"type": "Walker", "speed": 4, "head": "Head"}],
                    "children": [{"name": "Head", "position": [0, 2, 0]}]})");
  // A's buddy is "Far:Walker", object name then component type. Far is a child listed after A's
  // components, so the reference can be resolved only once the objects exist.
  write("Level", R"({"objects": [
      {"name": "A", "components": [{"type": "Walker", "mood": "Angry", "buddy": "Far:Walker",
                                    "stats": {"health": 3, "levels": [4]}}],
       "children": [{"name": "Far", "components": [{"type": "Walker"}]}]},
      {"template": "Unit", "name": "U1", "position": [3, 0, 0]}]})");
  mount();
  ContentLoader& loader = world.system<ContentLoader>();
  loader.install(world);
  ASSERT_TRUE(world.buildScene("Level"));
  GameObject* a = world.findObject("A");
  ASSERT_NE(a, nullptr);
  auto* w = a->getComponent<Walker>();
  EXPECT_EQ(w->mood, Mood::Angry);
  EXPECT_EQ(w->stats.health, 3);
  EXPECT_EQ(w->buddy.get(), world.findObject("Far")->getComponent<Walker>());
  GameObject* u = world.findObject("U1");
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->getComponent<Walker>()->speed, 4);
  EXPECT_EQ(u->getComponent<Walker>()->head.get(), &u->transform().child(0)->gameObject());
  EXPECT_EQ(u->transform().position(), glm::vec3(3, 0, 0));
}

TEST_F(ContentTest, FaultsNameTheFileAndTheField) {
  struct Case {
    const char* text;
    const char* where;
  };
  const Case cases[] = {
      {R"({"objects": [{"components": [{"type": "Walker", "speed": "fast"}]}]})", "objects[0].components[0].speed"},
      {R"({"objects": [{"components": [{"type": "Nope"}]}]})", "objects[0].components[0]"},
      {R"({"objects": [{"children": [{"components": [{"type": "Walker", "head": "Missing"}]}]}]})",
       "objects[0]"},
      {R"({"objects": [{"layer": "nowhere"}]})", "objects[0].layer"},
      // Whole numbers an int cannot hold: 1e30 would be undefined, 3000000000 would wrap.
      {R"({"objects": [{"components": [{"type": "Walker", "stats": {"levels": [1e30]}}]}]})",
       "objects[0].components[0]"},
      {R"({"objects": [{"components": [{"type": "Walker", "stats": {"levels": [3000000000]}}]}]})",
       "objects[0].components[0]"},
  };
  for (const Case& c : cases) {
    // Each case overwrites the same file; unmounting at the end of the loop and mounting again
    // makes the next case read its own text.
    write("Bad", c.text);
    mount();
    ContentError err;
    const size_t before = world.objectCount();
    EXPECT_FALSE(world.system<ContentLoader>().buildScene(world, "Bad", &err)) << c.text;
    EXPECT_NE(err.file.find("Bad.json"), std::string::npos);
    // rfind from position 0 matches only at the start, so the reported place may go on into more
    // detail, such as a field below "objects[0].components[0]".
    EXPECT_EQ(err.where.rfind(c.where, 0), 0u) << err.text();
    EXPECT_EQ(world.objectCount(), before) << "nothing half-built is left";
    ResourceStore::shared().unmount();
  }
}

// A template that copies itself, at once or through another, is named instead of building
// forever (it overflowed the stack).
TEST_F(ContentTest, ATemplateThatCopiesItselfIsAFault) {
  write("Loop", R"({"template": "Loop"})");
  write("Ping", R"({"children": [{"template": "Pong"}]})");
  write("Pong", R"({"template": "Ping"})");
  write("Level", R"({"objects": [{"template": "Ping"}]})");
  mount();
  ContentLoader& loader = world.system<ContentLoader>();
  const size_t before = world.objectCount();
  ContentError err;
  EXPECT_EQ(loader.getTemplate(world, "Loop", &err), nullptr);
  EXPECT_NE(err.text().find("Loop.json: the template \"Loop\" copies itself"), std::string::npos) << err.text();
  // Level copies Ping, Ping's child copies Pong, and Pong copies Ping again, so the fault is named
  // where the circle closes, at Ping.
  EXPECT_FALSE(loader.buildScene(world, "Level", &err));
  EXPECT_NE(err.text().find("Ping.json: the template \"Ping\" copies itself"), std::string::npos) << err.text();
  EXPECT_EQ(world.objectCount(), before + 1) << "only the folder templates are kept in";
  // Copying a template twice, side by side, is no loop.
  write("Pair", R"({"children": [{"template": "Leaf"}, {"template": "Leaf"}]})");
  write("Leaf", R"({"name": "Leaf"})");
  // Pair and Leaf were written after the first mount, so the folder is mounted again to bring them
  // in.
  mount();
  GameObject* pair = world.system<ContentLoader>().getTemplate(world, "Pair", &err);
  ASSERT_NE(pair, nullptr) << err.text();
  EXPECT_EQ(pair->transform().childCount(), 2u);
}

TEST_F(ContentTest, LoadingASceneReplacesAllButPersistentObjects) {
  write("Game", R"({"objects": [{"name": "Scene"}]})");
  mount();
  world.system<ContentLoader>().install(world);
  GameObject* keeper = world.createObject("keeper");
  keeper->setPersistent();
  auto* kw = keeper->addComponent<Walker>();
  kw->speed = 9;
  ASSERT_TRUE(world.buildScene("Game"));
  // A Ref turns false when its object is destroyed, so it shows when the old scene really goes,
  // even though the new one has an object of the same name.
  Ref<GameObject> first = world.findObject("Scene");
  world.loadScene("Game");
  EXPECT_TRUE(first);  // not before the frame ends
  world.step();
  EXPECT_FALSE(first);
  EXPECT_NE(world.findObject("Scene"), nullptr);
  EXPECT_EQ(world.findObject("keeper"), keeper);
  EXPECT_EQ(kw->speed, 9);

  auto load = world.loadSceneAsync("Game");
  // Holds the load at 0.9 with the old scene in place while frames pass; once allowed, a single
  // step swaps the scenes and sets `isDone`.
  load->allowSceneActivation = false;
  world.stepFrames(5);
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->isDone);
  Ref<GameObject> second = world.findObject("Scene");
  load->allowSceneActivation = true;
  world.step();
  EXPECT_TRUE(load->isDone);
  EXPECT_FALSE(second);
  EXPECT_NE(world.findObject("Scene"), nullptr);
}

// A scene is prepared a template per slice, each template once; one that cannot be built is
// tried once and left to the build, which names it. An asynchronous load prepares a slice per
// frame and is at 0.9 as soon as nothing is left: at once for a scene prepared ahead.
TEST_F(ContentTest, AScenesTemplatesArePreparedAheadASliceAtATime) {
  write("Leaf", R"({"name": "Leaf", "components": [{"type": "Walker", "speed": 2}]})");
  write("Twig", R"({"name": "Twig"})");
  write("Broken", R"({"components": [{"type": "Nope"}]})");
  write("Game", R"({"objects": [{"template": "Leaf", "name": "L1"},
                                {"name": "Holder", "children": [{"template": "Broken"}, {"template": "Leaf"}]}]})");
  write("Grove", R"({"objects": [{"template": "Leaf", "name": "L2"}, {"name": "Holder", "children": [{"template": "Twig"}]}]})");
  mount();
  ContentLoader& loader = world.system<ContentLoader>();
  loader.install(world);
  // The loader is a system of this same world, so the captured reference holds for as long as the
  // world can call this. A true result means nothing is left to prepare.
  world.setScenePreparer([&loader](World& w, const std::string& scene) { return loader.prepareScene(w, scene); });

  std::vector<bool> slices;
  // Leaf is used twice in Game but takes one slice, and Broken takes one although it fails; the
  // third call finds nothing left.
  for (int i = 0; i < 5; ++i) slices.push_back(world.prepareScene("Game"));
  EXPECT_EQ(slices, (std::vector<bool>{false, false, true, true, true})) << "Leaf, then Broken, then done";
  GameObject* leaf = loader.getTemplate(world, "Leaf");
  ASSERT_NE(leaf, nullptr);
  ContentError err;
  EXPECT_FALSE(loader.buildScene(world, "Game", &err));
  EXPECT_NE(err.text().find("Broken.json"), std::string::npos) << err.text();
  EXPECT_EQ(loader.getTemplate(world, "Leaf"), leaf) << "the build copies the prepared template";

  // Grove needs Twig still: its load prepares it in its first slice, then stands at 0.9.
  auto load = world.loadSceneAsync("Grove");
  load->allowSceneActivation = false;
  // Starts at 0 because Twig is not prepared yet; the first step prepares it, and the second shows
  // 0.9 holding while activation is not allowed.
  std::vector<float> progress{load->progress};
  for (int i = 0; i < 2; ++i) {
    world.step();
    progress.push_back(load->progress);
  }
  EXPECT_EQ(progress, (std::vector<float>{0, 0.9f, 0.9f}));
  load->allowSceneActivation = true;
  world.step();
  ASSERT_TRUE(load->isDone);
  EXPECT_FALSE(load->failed);
  ASSERT_NE(world.findObject("L2"), nullptr);
  EXPECT_EQ(world.findObject("L2")->getComponent<Walker>()->speed, 2);
  // Prepared already: the next load of it is at 0.9 the moment it starts.
  EXPECT_FLOAT_EQ(world.loadSceneAsync("Grove")->progress, 0.9f);
}

}  // namespace
}  // namespace lh
