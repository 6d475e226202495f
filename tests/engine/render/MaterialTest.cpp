// Materials and the looks a whole model switches between; renderers from content share
// their meshes and materials so copies draw together.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MaterialSet.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderTypes.h"
#include "engine/storage/ContentLoader.h"

#include <gtest/gtest.h>

namespace lh {
namespace {

TEST(MaterialTest, FlashAndShopLooksFollowTheirMaterial) {
  Material m("teal", Colour(0.2f, 0.7f, 0.8f));
  const Material& flash = m.variant(MaterialMode::HitFlash);
  const Material& shop = m.variant(MaterialMode::Shop);
  EXPECT_EQ(&m.variant(MaterialMode::Normal), &m);
  EXPECT_GT(flash.colour().r + flash.emissive().r, 0.8f);
  EXPECT_FALSE(m.transparent());
  EXPECT_FALSE(shop.transparent()) << "solid in the preview's picture";
  EXPECT_GT(shop.emissive().g, 0.1f) << "and softly glowing";
  EXPECT_EQ(&m.variant(MaterialMode::HitFlash), &flash) << "one derived material, so it batches";
  // A recoloured material recolours its looks.
  const float before = flash.colour().r;
  m.setColour(Colour(1, 0, 0));
  EXPECT_GT(m.variant(MaterialMode::HitFlash).colour().r, before);
  EXPECT_NEAR(m.variant(MaterialMode::Shop).colour().g, 0.2f, 1e-4f);
}

TEST(MaterialTest, ColoursReadFromHexAndLists) {
  struct Case {
    nlohmann::json in;
    bool ok;
    glm::vec4 out;
  };
  const Case cases[] = {{"#ff8000", true, {1, 128 / 255.0f, 0, 1}},
                        {"#ff800080", true, {1, 128 / 255.0f, 0, 128 / 255.0f}},
                        {nlohmann::json::array({0.1, 0.2, 0.3}), true, {0.1f, 0.2f, 0.3f, 1}},
                        {"#ff80", false, {}},
                        {"red", false, {}},
                        {"#gg0000", false, {}},
                        {nlohmann::json::array({1, 2}), false, {}}};
  for (const Case& c : cases) {
    auto col = Colour::fromJson(c.in);
    EXPECT_EQ(bool(col), c.ok) << c.in.dump();
    if (col && c.ok) {
      EXPECT_NEAR(glm::distance(glm::vec4(*col), c.out), 0, 1e-5f) << c.in.dump();
    }
  }
  EXPECT_EQ(Colour(1, 0.5f, 0).hex(), "#ff8000");
}

TEST(MaterialSetTest, AWholeModelFlashesAndComesBack) {
  World world;
  GameObject* unit = world.createObject("unit");
  auto* set = unit->addComponent<MaterialSet>();
  set->flashSeconds = 0.1f;
  GameObject* body = world.createObject("body", &unit->transform());
  auto* r = body->addComponent<MeshRenderer>();
  r->material = MaterialLibrary::shared().colour(Colour(0.2f, 0.4f, 0.9f));
  EXPECT_EQ(r->drawMaterial(), r->material.get());
  set->flash();
  EXPECT_EQ(r->drawMaterial(), &r->material->variant(MaterialMode::HitFlash));
  world.stepFrames(3);  // 0.05 s
  EXPECT_TRUE(set->flashing());
  world.stepFrames(4);
  EXPECT_FALSE(set->flashing());
  EXPECT_EQ(r->drawMaterial(), r->material.get());
  // A flash during the shop look returns to the shop look; an override wins over the part's own.
  set->mode = MaterialMode::Shop;
  set->shop = MaterialLibrary::shared().colour(Colour(0, 1, 0, 0.5f));
  EXPECT_EQ(r->drawMaterial(), set->shop.get());
  set->flash();
  world.stepFrames(10);
  EXPECT_EQ(set->mode, MaterialMode::Shop);
}

TEST(MaterialSetTest, ASetAddedLaterReachesRenderersAlreadyThere) {
  World world;
  GameObject* unit = world.createObject("unit");
  auto* r = world.createObject("body", &unit->transform())->addComponent<MeshRenderer>();
  r->material = MaterialLibrary::shared().colour(Colour(1, 1, 0));
  auto* set = unit->addComponent<MaterialSet>();
  set->mode = MaterialMode::Shop;
  EXPECT_EQ(r->drawMaterial(), &r->material->variant(MaterialMode::Shop));
}

TEST(MeshRendererTest, ContentRenderersShareMeshAndMaterialAcrossCopies) {
  registerRenderTypes();
  World world;
  ContentLoader loader;
  const nlohmann::json unit = {
      {"name", "Unit"},
      {"components", {{{"type", "MaterialSet"}}}},
      {"children",
       {{{"name", "Body"},
         {"components",
          {{{"type", "MeshRenderer"},
            {"mesh", {{"shape", "capsule"}, {"size", {0.6, 1.2, 0.6}}}},
            {"material", {{"colour", "#3fb8c8"}}},
            {"castShadows", false}}}}}}}};
  ContentError error;
  GameObject* tmpl = loader.buildObject(world, unit, nullptr, "unit.json", true, &error);
  ASSERT_TRUE(tmpl) << error.text();
  GameObject* a = world.instantiate(*tmpl);
  GameObject* b = world.instantiate(*tmpl);
  auto* ra = a->transform().find("Body")->gameObject().getComponent<MeshRenderer>();
  auto* rb = b->transform().find("Body")->gameObject().getComponent<MeshRenderer>();
  ASSERT_TRUE(ra && rb && ra->mesh && ra->material);
  EXPECT_EQ(ra->mesh, rb->mesh);
  EXPECT_EQ(ra->material, rb->material);
  EXPECT_FALSE(ra->castShadows);
  EXPECT_EQ(ra->material->colour().hex(), "#3fb8c8");
  // Each copy answers to its own set.
  a->getComponent<MaterialSet>()->mode = MaterialMode::HitFlash;
  EXPECT_NE(ra->drawMaterial(), rb->drawMaterial());
  EXPECT_EQ(RenderScene::of(world).meshRenderers.size(), 2u) << "the inactive template is not drawn";

  // A bad shape names its place.
  nlohmann::json broken = unit;
  broken["children"][0]["components"][0]["mesh"]["shape"] = "blob";
  EXPECT_FALSE(loader.buildObject(world, broken, nullptr, "unit.json", true, &error));
  EXPECT_NE(error.text().find("unknown shape \"blob\""), std::string::npos) << error.text();
  EXPECT_NE(error.text().find("mesh"), std::string::npos) << error.text();
}

}  // namespace
}  // namespace lh
