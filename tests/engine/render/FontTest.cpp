// Text: UTF-8 decoding, glyphs from the atlas, widths.
#include "engine/render/BillboardAtlas.h"
#include "engine/render/Font.h"

#include "tests/support/TempFolder.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace lh {
namespace {

TEST(FontTest, DecodesUtf8AndReplacesBrokenSequences) {
  struct Case {
    std::string in;
    std::vector<char32_t> out;
  };
  const Case cases[] = {{"A1", {'A', '1'}},
                        {"\xc3\xa9", {0xE9}},              // é
                        {"\xe2\x82\xac!", {0x20AC, '!'}},  // €!
                        {"\xf0\x9f\x99\x82", {0x1F642}},
                        {"\xc3", {0xFFFD}},                 // cut short
                        {"\x80x", {0xFFFD, 'x'}},           // stray continuation
                        {"\xe2\x28\xa1", {0xFFFD, '(', 0xFFFD}}};
  for (const Case& c : cases) EXPECT_EQ(Font::decodeUtf8(c.in), c.out) << c.in;
}

// The font is wherever fontconfig's configuration says fonts are, under any file name; a
// system with no bold TrueType face gives no font (and the atlas says so), not a thin one.
TEST(FontTest, TheFontIsFoundThroughFontconfig) {
  const std::string system = Font::defaultPath();
  if (system.empty()) GTEST_SKIP() << "no bold sans font is installed";
  const std::filesystem::path regular = std::filesystem::path(system).parent_path() / "DejaVuSans.ttf";
  struct Case {
    const char* name;
    std::vector<std::pair<std::filesystem::path, std::string>> fonts;  // copied in: from, as
    bool found;
  };
  const Case cases[] = {
      {"the bold face under a name of its own", {{system, "Lanehold-Face-B.ttf"}}, true},
      {"no font at all", {}, false},
      {"a regular face only", {{regular, "Regular.ttf"}}, false},
  };
  for (const Case& c : cases) {
    test::TempFolder dir;
    std::filesystem::create_directories(dir.path() / "fonts");
    std::string expected;
    for (const auto& [from, as] : c.fonts) {
      if (!std::filesystem::exists(from)) GTEST_SKIP() << from << " is not installed";
      std::filesystem::copy_file(from, dir.path() / "fonts" / as);
      expected = (dir.path() / "fonts" / as).string();
    }
    dir.write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>" + dir.file("fonts") +
                                "</dir><cachedir>" + dir.file("cache") + "</cachedir></fontconfig>\n");
    ::setenv("FONTCONFIG_FILE", dir.file("fonts.conf").c_str(), 1);
    ASSERT_TRUE(FcInitReinitialize());
    EXPECT_EQ(Font::defaultPath(), c.found ? expected : "") << c.name;
  }
  ::unsetenv("FONTCONFIG_FILE");
  ASSERT_TRUE(FcInitReinitialize());
  EXPECT_EQ(Font::defaultPath(), system);
}

TEST(FontTest, AtlasGlyphsAndWidths) {
  BillboardAtlas& atlas = BillboardAtlas::shared();
  if (!atlas.fontLoaded()) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
  const AtlasGlyph* a = atlas.glyph('A');
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->visible);
  EXPECT_GT(a->advance, 0.3f);
  EXPECT_GT(a->uv.z, a->uv.x);
  EXPECT_GT(a->uv.y, a->uv.w) << "v runs from the glyph's bottom to its top";
  EXPECT_FALSE(atlas.glyph(' ')->visible);
  // A character the font lacks shows as '?'.
  EXPECT_EQ(atlas.glyph(0x10FFFD), atlas.glyph('?'));
  const uint64_t before = atlas.version();
  ASSERT_TRUE(atlas.glyph(0xE9));  // rendered on first use
  EXPECT_GT(atlas.version(), before);
  EXPECT_GT(atlas.textWidth("1000"), atlas.textWidth("100"));
  EXPECT_NEAR(atlas.textWidth("88"), 2 * atlas.textWidth("8"), 1e-4f);
}

}  // namespace
}  // namespace lh
