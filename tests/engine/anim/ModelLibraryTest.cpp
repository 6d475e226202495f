// Models from content: the shipped ones build and animate; broken ones are refused with
// the file and the field; the Model component puts one on an object exactly once.
#include "engine/anim/AnimTypes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipLibrary.h"
#include "engine/anim/Model.h"
#include "engine/anim/ModelLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/render/MaterialSet.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/ContentLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace lh {
namespace {

// The model library belongs to each test, but the clip library is shared by the whole process. It
// is pointed at this fixture's store for the length of one test.
class ModelLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAnimTypes();
    ContentError error;
    // A failed mount leaves SetUp here and skips the test body. TearDown still runs, so the shared
    // clip library ends on the shared store either way.
    ASSERT_TRUE(store.mount(std::string(LANEHOLD_SOURCE_DIR) + "/content", &error)) << error.text();
    models.setStore(&store);
    ClipLibrary::shared().setStore(&store);
  }
  // The store is a member and dies with the fixture, while the shared library lives on. Without
  // this it would keep a pointer to a store that is gone.
  void TearDown() override { ClipLibrary::shared().setStore(&ResourceStore::shared()); }
  ResourceStore store;
  ModelLibrary models;
  World world;
};

size_t triangles(GameObject& root) {
  std::vector<MeshRenderer*> parts;
  root.getComponentsInChildren(parts);
  size_t n = 0;
  for (MeshRenderer* r : parts)
    if (!r->shadowOnly) n += r->mesh->triangleCount();
  return n;
}

// Goes by the names in the store rather than a fixed list, so a model added to the content is
// covered without a change here.
TEST_F(ModelLibraryTest, EveryShippedModelBuildsAndPlaysItsStates) {
  int found = 0;
  for (const std::string& name : store.names()) {
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the name begins with the prefix.
    if (name.rfind("Model_", 0) != 0) continue;
    ++found;
    SCOPED_TRACE(name);
    ContentError error;
    GameObject* m = models.build(world, name, nullptr, &error);
    ASSERT_TRUE(m) << error.text();
    EXPECT_TRUE(m->getComponent<MaterialSet>());
    std::vector<MeshRenderer*> parts;
    m->getComponentsInChildren(parts);
    // A unit, turret or portal is a figure of several rigid parts; shots, shields and other
    // attachments may be a single shape.
    const bool figure = name.rfind("Model_P_", 0) == 0 || name.rfind("Model_E_", 0) == 0 ||
                        name.rfind("Model_Turret_", 0) == 0 || name == "Model_Portal";
    EXPECT_GE(parts.size(), figure ? 4u : 1u);
    // A model without an animator is fine. With one, each state it lists must lead to a clip that
    // exists.
    if (auto* a = m->getComponent<Animator>()) {
      for (const AnimatorState& s : a->states) {
        a->setState(s.state);
        // Setting a state does not pick the clip by itself; that happens when the animator
        // advances, so the world must step before the clip is asked for.
        world.stepFrames(3);
        ASSERT_TRUE(a->currentClip()) << "state " << s.state;
        EXPECT_EQ(a->currentClip()->name, s.clip);
      }
    }
  }
  // Without this the loop would pass on a store that holds no models at all.
  EXPECT_GE(found, 3);
  // Units stay within the software renderer's budget of about 250 triangles each, and cast
  // their shadow with one stand-in.
  EXPECT_LE(triangles(*models.build(world, "Model_DemoGuard", nullptr)), 260u);
  EXPECT_LE(triangles(*models.build(world, "Model_DemoRaider", nullptr)), 260u);
  std::vector<MeshRenderer*> parts;
  models.build(world, "Model_DemoGuard", nullptr)->getComponentsInChildren(parts);
  EXPECT_EQ(std::count_if(parts.begin(), parts.end(), [](MeshRenderer* r) { return r->castShadows; }), 1);
}

// The error comes in three pieces, checked apart: the file as the caller named it, the path to the
// field inside the model, and the message. The path follows nesting, so a bad shape in a child
// reads parts[0].children[0].shape.
TEST_F(ModelLibraryTest, BrokenModelsNameTheFieldAndLeaveNothingBehind) {
  struct Case {
    const char* model;
    const char* where;
    const char* message;
  };
  const Case cases[] = {
      {R"({"parts": []})", "parts", "a model needs a list of parts"},
      {R"({"parts": [{"shape": "box"}]})", "parts[0].colour", "a part with a shape needs a colour"},
      {R"({"parts": [{"children": [{"shape": "star", "colour": "#fff"}]}]})", "parts[0].children[0].shape",
       "unknown shape \"star\""},
      {R"({"parts": [{"shape": "box", "colour": "blue"}]})", "parts[0].colour",
       "expected a colour (\"#rrggbb\", \"#rrggbbaa\" or 3 to 4 numbers)"},
      {R"({"parts": [{"shape": "box", "colour": "#ffffff", "size": [1, 2]}]})", "parts[0].size", "expected 3 numbers"},
      {R"({"parts": [{"shape": "box", "colour": "#ffffff"}], "clips": [{"name": "x"}]})", "clips[0].length",
       "a clip with no keys after 0 needs a length above 0"},
      {R"({"parts": [{"shape": "box", "colour": "#ffffff"}], "states": {"one": "idle"}})", "states.one",
       "expected a state number and a clip name"},
      {R"({"name": 7, "parts": [{"shape": "box", "colour": "#ffffff"}]})", "name", "expected a string"},
      // Out of an int's range, and a mesh that would take minutes to build.
      {R"({"parts": [{"shape": "sphere", "colour": "#ffffff", "segments": 1e30}]})", "parts[0].segments",
       "expected a number from 0 (the shape's default) to 64"},
      {R"({"parts": [{"shape": "sphere", "colour": "#ffffff", "segments": 8, "rings": 100000}]})", "parts[0].rings",
       "expected a number from 0 (the shape's default) to 64"},
      {R"({"parts": [{"shape": "box", "colour": "#ffffff"}], "scale": [1, 2]})", "scale", "expected 3 numbers"},
      {R"({"parts": [{"shape": "box", "colour": "#ffffff"}], "scale": [1, 0, 1]})", "scale",
       "expected three numbers above 0"},
  };
  // Taken before the first refusal and compared after the last, so an object left in the world by
  // a refused model shows up as a higher count.
  const size_t before = world.objectCount();
  for (const Case& c : cases) {
    // A fresh error for each case, so that text left by the one before cannot make a silent
    // refusal pass.
    ContentError error;
    EXPECT_FALSE(models.build(world, nlohmann::json::parse(c.model), "Model_Bad.json", nullptr, &error)) << c.model;
    EXPECT_EQ(error.file, "Model_Bad.json");
    EXPECT_EQ(error.where, c.where) << c.model;
    EXPECT_EQ(error.message, c.message) << c.model;
  }
  EXPECT_EQ(world.objectCount(), before);
  ContentError error;
  // The overload that takes a name looks the model up in the store first, so here the refusal is
  // about the name and not about a field.
  EXPECT_FALSE(models.build(world, "Model_Nowhere", nullptr, &error));
  EXPECT_EQ(error.message, "no model named \"Model_Nowhere\"");
}

// Copies are built from the model as first read: the same parts on the same meshes and
// materials. A changed text is read again, and a text that breaks is refused, not hidden
// behind the copy read before.
TEST_F(ModelLibraryTest, CopiesShareTheFirstReadUntilTheTextChanges) {
  ContentError error;
  GameObject* first = models.build(world, "Model_DemoGuard", nullptr, &error);
  ASSERT_TRUE(first) << error.text();
  GameObject* second = models.build(world, "Model_DemoGuard", nullptr, &error);
  ASSERT_TRUE(second) << error.text();
  std::vector<MeshRenderer*> a, b;
  first->getComponentsInChildren(a);
  second->getComponentsInChildren(b);
  ASSERT_EQ(a.size(), b.size());
  // Two empty lists would match in size and the loop below would check nothing.
  ASSERT_FALSE(a.empty());
  // Parts are compared by index, which also holds both copies to the same order. Meshes are
  // compared as pointers: an equal shape built a second time would fail.
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i]->gameObject().name(), b[i]->gameObject().name());
    EXPECT_EQ(a[i]->mesh, b[i]->mesh);
    EXPECT_EQ(a[i]->material, b[i]->material);
    EXPECT_EQ(a[i]->transform().position(), b[i]->transform().position());
    EXPECT_EQ(a[i]->castShadows, b[i]->castShadows);
  }
  ASSERT_TRUE(first->getComponent<Animator>() && second->getComponent<Animator>());
  // Both animators point at one clip set, so it must not be altered for the sake of a single copy.
  EXPECT_EQ(first->getComponent<Animator>()->clips, second->getComponent<Animator>()->clips);

  // The new text takes the place of the mounted one under the same name. It has no clips and no
  // states, which is why the model built from it must come without an animator.
  ASSERT_TRUE(store.putText("Model_DemoGuard",
                            R"({"name": "Post", "parts": [{"name": "Pole", "shape": "box", "colour": "#ff0000"}]})", &error))
      << error.text();
  GameObject* changed = models.build(world, "Model_DemoGuard", nullptr, &error);
  ASSERT_TRUE(changed) << error.text();
  EXPECT_EQ(changed->name(), "Post");
  ASSERT_EQ(changed->transform().childCount(), 1u);
  EXPECT_EQ(changed->transform().children().front()->gameObject().name(), "Pole");
  EXPECT_FALSE(changed->getComponent<Animator>());

  // The store takes this text without complaint, as it does not judge models. The refusal comes
  // from the build, which must notice the change although a good copy was read earlier.
  ASSERT_TRUE(store.putText("Model_DemoGuard", R"({"parts": []})", &error));
  EXPECT_FALSE(models.build(world, "Model_DemoGuard", nullptr, &error));
  EXPECT_EQ(error.where, "parts");
  // Dropping the text uncovers the mounted model again. The build that follows can only succeed if
  // the refused text is no longer the one being read.
  store.dropText("Model_DemoGuard");
  EXPECT_TRUE(models.build(world, "Model_DemoGuard", nullptr, &error)) << error.text();
}

// A model's own scale sizes all of it, its parts' places included, and nothing else.
TEST_F(ModelLibraryTest, AModelsScaleSizesTheWholeModel) {
  const char* text = R"({"parts": [{"name": "Head", "shape": "box", "colour": "#ffffff", "position": [0, 2, 0]}],
                         "scale": [1.5, 1.5, 1.5]})";
  ContentError error;
  // The scale sits above the parts and not on them: the head at height 2 ends up at 2 * 1.5 = 3 in
  // the world, while its own local scale stays 1.
  GameObject* g = models.build(world, nlohmann::json::parse(text), "Model_Big.json", nullptr, &error);
  ASSERT_TRUE(g) << error.text();
  GameObject* head = g->transform().children().front() ? &g->transform().children().front()->gameObject() : nullptr;
  ASSERT_TRUE(head);
  EXPECT_FLOAT_EQ(head->transform().position().y, 3.0f);
  EXPECT_FLOAT_EQ(head->transform().localScale().x, 1.0f) << "the part keeps its own scale";
}

TEST_F(ModelLibraryTest, AModelComponentWearsItsModelOnceAcrossCopies) {
  // A Model component gets its look from the shared model library, not from the fixture's own, so
  // that one must read the test's store here. TearDown resets only the clip library, hence the
  // last line of this test.
  ModelLibrary::shared().setStore(&store);
  ContentLoader loader;
  ContentError error;
  GameObject* tmpl = loader.buildObject(world, {{"name", "Guard"}, {"components", {{{"type", "Model"}, {"model", "Model_DemoGuard"}}}}},
                                        nullptr, "Guard.json", true, &error);
  ASSERT_TRUE(tmpl) << error.text();
  GameObject* a = world.instantiate(*tmpl);
  // Checked with no step in between: the model must be on the object as soon as the copy is made.
  ASSERT_TRUE(a->getComponent<Model>()->root());
  ASSERT_TRUE(a->getComponent<Model>()->animator());
  const size_t parts = triangles(*a);
  // The source already carries its parts as a child, and those are copied along with the
  // component. Building again on top would give two children and twice the triangles.
  GameObject* b = world.instantiate(*a);  // a copy of one already wearing it
  EXPECT_EQ(triangles(*b), parts);
  EXPECT_EQ(b->transform().childCount(), 1u);
  // The copy's component must find the animator among its own parts. Holding on to the source's
  // would make a state set on one guard move the other.
  EXPECT_NE(b->getComponent<Model>()->animator(), a->getComponent<Model>()->animator());
  ModelLibrary::shared().setStore(&ResourceStore::shared());
}

// A copy the pool makes ahead of need wears its model before it is first spawned, so the
// spawn in the middle of a battle builds nothing; the copy it spawns is the one it made.
TEST_F(ModelLibraryTest, APrewarmedCopyWearsItsModelBeforeItsFirstSpawn) {
  ModelLibrary::shared().setStore(&store);
  ContentLoader loader;
  ContentError error;
  GameObject* tmpl = loader.buildObject(world, {{"name", "Guard"}, {"components", {{{"type", "Model"}, {"model", "Model_DemoGuard"}}}}},
                                        nullptr, "Guard.json", true, &error);
  ASSERT_TRUE(tmpl) << error.text();
  ObjectPool& pool = world.system<ObjectPool>();
  // The number is a total to reach and not an amount to add: asking for 2 twice still leaves 2
  // parked.
  pool.warmTo(*tmpl, 2);
  pool.warmTo(*tmpl, 2);  // already there: nothing more
  EXPECT_EQ(pool.parkedCount(*tmpl), 2u);
  // Counted after warming, so the parked copies and their parts are already in it. Two spawns from
  // two parked copies must leave it unchanged.
  const size_t objects = world.objectCount();
  GameObject* a = pool.spawn(*tmpl, glm::vec3(1, 0, 0), glm::quat(1, 0, 0, 0));
  GameObject* b = pool.spawn(*tmpl, glm::vec3(2, 0, 0), glm::quat(1, 0, 0, 0));
  EXPECT_EQ(world.objectCount(), objects) << "a spawn of a prewarmed copy built something";
  // Having the parts is not enough: after the spawn they must also be active and their animator
  // awake, or the guard would stand there unseen or frozen.
  for (GameObject* g : {a, b}) {
    ASSERT_TRUE(g);
    Model* look = g->getComponent<Model>();
    ASSERT_TRUE(look->root());
    EXPECT_TRUE(look->root()->activeInHierarchy());
    ASSERT_TRUE(look->animator());
    EXPECT_TRUE(look->animator()->isAwake());
    EXPECT_EQ(g->transform().childCount(), 1u) << "the parts were built twice";
  }
  EXPECT_GT(triangles(*a), 0u);
  ModelLibrary::shared().setStore(&ResourceStore::shared());
}

}  // namespace
}  // namespace lh
