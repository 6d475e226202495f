// Named sprites: regions of a shared picture and pictures made on first use.
#include "engine/render/SpriteLibrary.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lh {
namespace {

void expectUv(glm::vec4 got, glm::vec4 want, const char* what) {
  for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(got[i], want[i]) << what << " [" << i << "]";
}

TEST(SpriteLibraryTest, RegionsMapToTheirRectangleOfThePicture) {
  SpriteLibrary lib;
  auto sheet = std::make_shared<const Picture>(256, 128, glm::u8vec4(255));
  ASSERT_TRUE(lib.add("cell", sheet, {64, 32, 32, 64}));
  ASSERT_TRUE(lib.add("edge", sheet, {240, 96, 64, 64}));  // runs off the sheet: cut to it
  EXPECT_FALSE(lib.add("none", sheet, {300, 0, 16, 16}));
  lib.add("whole", sheet);

  const SpriteRegion cell = lib.find("cell");
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell.picture, sheet.get());
  EXPECT_EQ(cell.size, glm::vec2(32, 64));
  expectUv(cell.uv, {0.25f, 0.25f, 0.375f, 0.75f}, "the cell");
  // What an image asks for across its sprite lands inside the cell: all of it, the left half
  // (a bar filled to one half), the bottom quarter (a bar filling up).
  expectUv(cell.map({0, 0, 1, 1}), {0.25f, 0.25f, 0.375f, 0.75f}, "whole sprite");
  expectUv(cell.map({0, 0, 0.5f, 1}), {0.25f, 0.25f, 0.3125f, 0.75f}, "left half");
  expectUv(cell.map({0, 0.75f, 1, 1}), {0.25f, 0.625f, 0.375f, 0.75f}, "bottom quarter");
  expectUv(lib.find("edge").uv, {240 / 256.0f, 0.75f, 1, 1}, "cut to the sheet");
  expectUv(lib.find("whole").uv, {0, 0, 1, 1}, "a whole picture");
  EXPECT_FALSE(lib.find("none"));
  EXPECT_FALSE(lib.find("missing"));
  EXPECT_FALSE(lib.find(""));
}

TEST(SpriteLibraryTest, MakersDrawClaimedNamesOnceAndRetryWhenTheyCouldNot) {
  SpriteLibrary lib;
  int asked = 0;
  bool canDraw = false;
  lib.addMaker(
      "dots", [](std::string_view n) { return n.rfind("Dot_", 0) == 0; },
      [&](SpriteLibrary& l, std::string_view n) {
        ++asked;
        if (!canDraw) return false;
        l.add(std::string(n), std::make_shared<const Picture>(4, 4, glm::u8vec4(255)));
        return true;
      });
  EXPECT_TRUE(lib.known("Dot_Red"));
  EXPECT_FALSE(lib.known("Square"));
  EXPECT_FALSE(lib.find("Square"));
  EXPECT_EQ(asked, 0) << "a maker is not asked for names it does not claim";
  EXPECT_FALSE(lib.find("Dot_Red")) << "could not draw yet";
  canDraw = true;
  EXPECT_TRUE(lib.find("Dot_Red")) << "asked again";
  EXPECT_TRUE(lib.find("Dot_Red"));
  EXPECT_EQ(asked, 2) << "kept once drawn";
}

}  // namespace
}  // namespace lh
