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

TEST(MaterialTest, TintedLooksFollowTheirMaterialAndAreSharedPerTint) {
  Material m("teal", Colour(0.2f, 0.6f, 0.8f));
  m.setEmissive(glm::vec3(0.1f, 0, 0));
  m.setGloss(0.5f);
  MaterialTint soft;
  soft.whiten = 0.5f;
  soft.glow = 0.25f;
  const Material& look = m.tinted(soft);
  EXPECT_NEAR(look.colour().g, 0.8f, 1e-5f) << "half-way to white";
  EXPECT_NEAR(look.emissive().r, 0.2f * 0.25f + 0.1f, 1e-5f) << "its own colour given off, over its own light";
  EXPECT_NEAR(look.emissive().b, 0.8f * 0.25f, 1e-5f);
  EXPECT_FLOAT_EQ(look.gloss(), 0.5f) << "a tint that names no gloss keeps the material's";
  EXPECT_FALSE(look.transparent());
  MaterialTint same = soft;
  EXPECT_EQ(&m.tinted(same), &look) << "one derived material per tint, so copies batch";
  const Material& flash = m.tinted(MaterialTint::hitFlash());
  EXPECT_NE(&flash, &look);
  EXPECT_GT(flash.colour().r + flash.emissive().r, 0.8f) << "the flash is nearly white";
  EXPECT_EQ(flash.gloss(), 0.0f);
  // A recoloured material recolours its looks.
  m.setColour(Colour(1, 0, 0, 0.5f));
  EXPECT_NEAR(m.tinted(soft).colour().g, 0.5f, 1e-5f);
  EXPECT_TRUE(m.tinted(soft).transparent()) << "see-through stays see-through";
  EXPECT_EQ(&m.tinted(soft), &look);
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
  EXPECT_EQ(r->drawMaterial(), &r->material->tinted(MaterialTint::hitFlash()));
  world.stepFrames(3);  // 0.05 s
  EXPECT_TRUE(set->flashing());
  world.stepFrames(4);
  EXPECT_FALSE(set->flashing());
  EXPECT_EQ(r->drawMaterial(), r->material.get());
  // The set's tint of each part's own material; a flash during it returns to it; an override
  // wins over the part's own.
  set->mode = MaterialMode::Tinted;
  set->tint.whiten = 1;
  EXPECT_EQ(r->drawMaterial(), &r->material->tinted(set->tint));
  EXPECT_EQ(r->drawMaterial()->colour().rgb(), glm::vec3(1));
  set->flash();
  world.stepFrames(10);
  EXPECT_EQ(set->mode, MaterialMode::Tinted);
  EXPECT_EQ(r->drawMaterial(), &r->material->tinted(set->tint));
  set->tinted = MaterialLibrary::shared().colour(Colour(0, 1, 0, 0.5f));
  EXPECT_EQ(r->drawMaterial(), set->tinted.get());
}

TEST(MaterialSetTest, ASetAddedLaterReachesRenderersAlreadyThere) {
  World world;
  GameObject* unit = world.createObject("unit");
  auto* r = world.createObject("body", &unit->transform())->addComponent<MeshRenderer>();
  r->material = MaterialLibrary::shared().colour(Colour(1, 1, 0));
  auto* set = unit->addComponent<MaterialSet>();
  set->mode = MaterialMode::Tinted;
  set->tint.glow = 1;
  EXPECT_EQ(r->drawMaterial(), &r->material->tinted(set->tint));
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
