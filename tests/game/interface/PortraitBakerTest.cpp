// Unit portraits baked into one atlas, and the painted icons; baking is checked in an offscreen
// GL context (skipped when the machine has none).
#include "engine/core/World.h"
#include "engine/render/Colour.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/storage/ResourceStore.h"
#include "game/interface/IconPainter.h"
#include "game/interface/PortraitBaker.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace lh {
namespace {

TEST(PortraitBakerTest, NamesTheModelOfEachKind) {
  const struct {
    const char* sprite;
    const char* model;
  } cases[] = {{"Icon_P_Swat", "Model_P_Swat"},
               {"Icon_E_Witch", "Model_E_Witch_City"},
               {"Icon_P_", ""},
               {"Booster_Nuke", ""},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(PortraitBaker::ModelFor(c.sprite), c.model) << c.sprite;
}

TEST(PortraitBakerTest, GivesEachKindItsOwnCellUntilTheAtlasIsFull) {
  PortraitBaker baker;
  constexpr int kCells = PortraitBaker::kColumns * PortraitBaker::kRows;
  std::set<std::pair<int, int>> corners;
  for (int i = 0; i < kCells; ++i) {
    const int cell = baker.CellOf("Icon_P_Kind" + std::to_string(i));
    ASSERT_EQ(cell, i);
    const glm::ivec4 r = PortraitBaker::CellRect(cell);
    EXPECT_EQ(r.z, PortraitBaker::kCell);
    EXPECT_LE(r.x + r.z, PortraitBaker::kColumns * PortraitBaker::kCell);
    EXPECT_LE(r.y + r.w, PortraitBaker::kRows * PortraitBaker::kCell);
    EXPECT_EQ(r.x % PortraitBaker::kCell + r.y % PortraitBaker::kCell, 0) << "on the grid";
    corners.insert({r.x, r.y});
  }
  EXPECT_EQ(corners.size(), size_t(kCells)) << "no two kinds share a cell";
  EXPECT_EQ(baker.CellOf("Icon_P_Kind3"), 3) << "the same kind keeps its cell";
  EXPECT_EQ(baker.CellOf("Icon_P_OneTooMany"), -1);
}

TEST(PortraitBakerTest, PaintsEveryIconAndOnlyThose) {
  for (const char* name : {"Icon_Coin", "Reward_Coin_Small", "Reward_Coin_Large", "Shop_Coin_Medium", "Icon_Energy",
                           "Booster_Nuke", "Booster_Unit", "Reward_Booster", "Reward_Unit", "Star_Gold", "Star_Empty",
                           "Icon_Map1", "Icon_Map3", "Icon_TurretPassed_Map2", "Icon_Turret_Gray"}) {
    const Picture p = IconPainter::Paint(name, 64);
    ASSERT_EQ(p.width(), 64) << name;
    EXPECT_EQ(p.pixel(0, 0).a, 0) << name << ": the corner stays clear";
    int opaque = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x) opaque += p.pixel(x, y).a > 200;
    EXPECT_GT(opaque, 64 * 64 / 6) << name << " is drawn";
  }
  EXPECT_TRUE(IconPainter::Paint("Icon_P_Swat").empty());
  EXPECT_FALSE(IconPainter::Paints("Icon_Map4"));
}

// Two kinds baked in a real context: each its own cell, each a disc in its side's colour with
// the unit over it, and unlike each other.
TEST(PortraitBakerTest, BakesDistinctPortraitsIntoTheAtlas) {
  std::string why;
  if (!GraphicsContext::makeOffscreenCurrent(&why)) GTEST_SKIP() << "no GL context: " << why;
  ResourceStore& store = ResourceStore::shared();
  ContentError error;
  if (store.root().empty()) {
    ASSERT_TRUE(store.mount(std::string(LANEHOLD_SOURCE_DIR) + "/content", &error)) << error.text();
  }

  World game;  // the scene the interface belongs to stays the current one
  PortraitBaker baker;
  SpriteLibrary lib;
  baker.Install(lib);
  EXPECT_TRUE(lib.known("Icon_P_Swat"));
  EXPECT_FALSE(lib.known("Icon_P_NoSuchKind"));
  const SpriteRegion swat = lib.find("Icon_P_Swat"), witch = lib.find("Icon_E_Witch");
  ASSERT_TRUE(swat);
  ASSERT_TRUE(witch);
  EXPECT_EQ(swat.picture, witch.picture) << "one atlas";
  EXPECT_NE(swat.uv, witch.uv);
  EXPECT_EQ(swat.size, glm::vec2(PortraitBaker::kCell));
  EXPECT_FALSE(lib.find("Icon_P_NoSuchKind"));

  const Picture& atlas = *baker.atlas();
  auto at = [&](const SpriteRegion& r, int x, int y) {
    return atlas.pixel(int(r.uv.x * atlas.width()) + x, int(r.uv.y * atlas.height()) + y);
  };
  constexpr int c = PortraitBaker::kCell;
  EXPECT_EQ(at(swat, 2, 2).a, 0) << "outside the disc";
  // Near the rim, left of the middle: the disc's own colour (cool for the player, warm for
  // the enemy).
  const glm::u8vec4 cool = at(swat, 8, c / 2), warm = at(witch, 8, c / 2);
  EXPECT_EQ(cool.a, 255);
  EXPECT_GT(cool.b, cool.r);
  EXPECT_GT(warm.r, warm.b);
  int differ = 0, unlikeDisc = 0;
  for (int y = c / 4; y < c * 3 / 4; ++y)
    for (int x = c / 4; x < c * 3 / 4; ++x) {
      const glm::u8vec4 a = at(swat, x, y), b = at(witch, x, y);
      differ += glm::length(glm::vec3(a) - glm::vec3(b)) > 40;
      unlikeDisc += glm::length(glm::vec3(a) - glm::vec3(cool)) > 60;
    }
  EXPECT_GT(unlikeDisc, c * c / 40) << "the unit is drawn over the disc";
  EXPECT_GT(differ, c * c / 20) << "two kinds do not look alike";
  EXPECT_EQ(baker.baked(), 2);
  EXPECT_EQ(World::current(), &game);
}

// The portrait's rim wears the kind's own accent, the colour its signature prop wears on the
// field: two kinds of one side differ at a glance on their buttons.
TEST(PortraitBakerTest, RingsEachPortraitInItsKindsAccent) {
  std::string why;
  if (!GraphicsContext::makeOffscreenCurrent(&why)) GTEST_SKIP() << "no GL context: " << why;
  ResourceStore& store = ResourceStore::shared();
  ContentError error;
  if (store.root().empty()) {
    ASSERT_TRUE(store.mount(std::string(LANEHOLD_SOURCE_DIR) + "/content", &error)) << error.text();
  }
  World game;
  PortraitBaker baker;
  SpriteLibrary lib;
  baker.Install(lib);
  constexpr int c = PortraitBaker::kCell;
  for (const char* kind : {"P_Swat", "P_FuelBomb", "E_Witch", "E_FireMan"}) {
    SCOPED_TRACE(kind);
    const std::string sprite = std::string("Icon_") + kind;
    const SpriteRegion r = lib.find(sprite);
    ASSERT_TRUE(r);
    auto model = store.loadJson(PortraitBaker::ModelFor(sprite), &error);
    ASSERT_TRUE(model && model->contains("accent")) << "every kind names its accent";
    const glm::vec3 accent = glm::vec3(*Colour::fromHex((*model)["accent"].get<std::string>())) * 255.0f;
    const Picture& atlas = *baker.atlas();
    // On the rim, left of the middle and below it.
    for (glm::ivec2 at : {glm::ivec2(4, c / 2), glm::ivec2(c / 2, c - 5)}) {
      const glm::u8vec4 p = atlas.pixel(int(r.uv.x * atlas.width()) + at.x, int(r.uv.y * atlas.height()) + at.y);
      EXPECT_LT(glm::length(glm::vec3(p) - accent), 30.0f) << at.x << "," << at.y;
    }
  }
}

}  // namespace
}  // namespace lh
