// Every text the player can read stands out from what is behind it, on the rendered screens
// of the real game reached by taps: the main menu (and with the online reward ready), its
// settings, rating and daily popups, the shop's three tabs and the unit information, the
// battle and its pause, the win screen, the wheel, the reward panel and the lose screen, on a
// phone and on a landscape window.
//
// How a text is judged: the screen is drawn once as it is and once with every text taken out;
// the second picture is what lies behind each text. The median of those pixels under the
// text's glyphs is its background, and the text's colour (blended by its opacity) must reach
// a contrast ratio of 4.5 against it. A text with a solid outline at least a pixel wide reads
// on any background as long as its fill stands out from the outline. A text something else is
// drawn over (a popup, the dimming behind one) is not read and not judged.

#include "engine/core/World.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/startup/FlowFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace lh::test {
namespace {

constexpr float kMinimumRatio = 4.5f;

float channel(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(glm::vec3 srgb) { return 0.2126f * channel(srgb.r) + 0.7152f * channel(srgb.g) + 0.0722f * channel(srgb.b); }
float ratio(glm::vec3 a, glm::vec3 b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

struct Box {
  float x0, y0, x1, y1;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  float area() const { return empty() ? 0 : (x1 - x0) * (y1 - y0); }
  Box meet(const Box& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
};

class TextContrastTest : public FlowFixture {
 protected:
  World& world() { return game->world(); }

  void boot(glm::vec2 screen, int progress = 0, bool bot = true) {
    game.reset();
    AutoplayOptions options;
    options.seed = 5;
    options.progress = progress;
    options.placeUnits = bot;
    game = std::make_unique<Autoplay>(options);
    std::string error;
    ASSERT_TRUE(game->boot(&error)) << error;
    screen_ = screen;
    world().system<UiSystem>().setScreenSize(screen);
    world().stepSeconds(1.5f);
  }

  // Judges every text of the present screen; the failures go to `failures`.
  void judge(const std::string& where) {
    const int w = int(screen_.x), h = int(screen_.y);
    world().frame(Autoplay::kFrameSeconds);
    const Picture shown = renderToImageWithUi(world(), nullptr, w, h);
    ASSERT_FALSE(shown.empty()) << where;
    const UiDrawList list = world().system<UiSystem>().buildDrawList();

    // The same moment with the texts taken out.
    struct Kept {
      Text* text;
      glm::vec4 colour, outline, shadow;
    };
    std::vector<Kept> kept;
    for (Text* t : world().findObjectsOfType<Text>()) {
      kept.push_back({t, t->colour, t->outlineColour, t->shadowColour});
      t->colour.a = t->outlineColour.a = t->shadowColour.a = 0;
    }
    const Picture behind = renderToImageWithUi(world(), nullptr, w, h);
    for (const Kept& k : kept) {
      k.text->colour = k.colour;
      k.text->outlineColour = k.outline;
      k.text->shadowColour = k.shadow;
    }
    ASSERT_FALSE(behind.empty()) << where;

    ++screensJudged;
    for (size_t c = 0; c < list.commands.size(); ++c) {
      if (list.commands[c].kind != UiDrawCommand::Kind::Text) continue;
      const UiGlyphRun& run = list.runs[list.commands[c].index];
      if (run.glyphCount == 0 || run.colour.a < 0.35f) continue;  // nothing to read, or fading
      // The glyphs' boxes (pen on the baseline, y down), inside the run's clip and the screen.
      std::vector<Box> glyphs;
      std::string words;
      Box screen{0, 0, screen_.x, screen_.y};
      if (!run.clip.empty()) screen = screen.meet({run.clip.x, run.clip.y, run.clip.right(), run.clip.bottom()});
      for (uint32_t g = 0; g < run.glyphCount; ++g) {
        const UiGlyph& glyph = list.glyphs[run.firstGlyph + g];
        if (glyph.codepoint < 128) words += char(glyph.codepoint);
        // The glyph's body beside its pen, turned with the run, as an upright box.
        const glm::vec2 along(std::cos(run.rotation), std::sin(run.rotation)), up(std::sin(run.rotation), -std::cos(run.rotation));
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (glm::vec2 corner : {glm::vec2(0, -0.05f), glm::vec2(0.55f, -0.05f), glm::vec2(0, 0.7f), glm::vec2(0.55f, 0.7f)}) {
          const glm::vec2 p = glyph.pen + (along * corner.x + up * corner.y) * run.fontSize;
          b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
        }
        b = b.meet(screen);
        if (!b.empty()) glyphs.push_back(b);
      }
      if (glyphs.empty()) continue;
      if (coveredLater(list, c, glyphs)) continue;
      std::vector<glm::vec3> pixels;
      for (const Box& b : glyphs)
        for (int y = int(b.y0); y < int(std::ceil(b.y1)); ++y)
          for (int x = int(b.x0); x < int(std::ceil(b.x1)); ++x)
            if (x >= 0 && y >= 0 && x < w && y < h) pixels.push_back(glm::vec3(behind.pixel(x, y)) / 255.0f);
      if (pixels.empty()) continue;
      std::nth_element(pixels.begin(), pixels.begin() + pixels.size() / 2, pixels.end(),
                       [](glm::vec3 a, glm::vec3 b) { return luminance(a) < luminance(b); });
      const glm::vec3 ground = pixels[pixels.size() / 2];
      const glm::vec3 fill = glm::mix(ground, glm::vec3(run.colour), std::min(run.colour.a, 1.0f));
      const float onGround = ratio(fill, ground);
      const bool outlined = run.outlineColour.a >= 0.6f && run.outlineWidth >= 1.0f;
      const float onOutline = outlined ? ratio(fill, glm::mix(ground, glm::vec3(run.outlineColour), run.outlineColour.a)) : 0;
      if (onGround >= kMinimumRatio || onOutline >= kMinimumRatio) continue;
      char line[256];
      std::snprintf(line, sizeof line, "%s: \"%s\" %.2f:1 (fill %.2f,%.2f,%.2f on %.2f,%.2f,%.2f%s)", where.c_str(),
                    words.c_str(), std::max(onGround, onOutline), fill.r, fill.g, fill.b, ground.r, ground.g, ground.b,
                    outlined ? ", outlined" : "");
      failures.push_back(line);
    }
  }

  // Whether something drawn after command `c` covers most of its glyphs.
  static bool coveredLater(const UiDrawList& list, size_t c, const std::vector<Box>& glyphs) {
    float total = 0;
    for (const Box& g : glyphs) total += g.area();
    for (size_t k = c + 1; k < list.commands.size(); ++k) {
      if (list.commands[k].kind != UiDrawCommand::Kind::Quad) continue;
      const UiQuad& q = list.quads[list.commands[k].index];
      if (q.colour.a < 0.3f || q.rotation != 0) continue;
      Box b{q.centre.x - q.size.x / 2, q.centre.y - q.size.y / 2, q.centre.x + q.size.x / 2, q.centre.y + q.size.y / 2};
      if (!q.clip.empty()) b = b.meet({q.clip.x, q.clip.y, q.clip.right(), q.clip.bottom()});
      float over = 0;
      for (const Box& g : glyphs) over += g.meet(b).area();
      if (over > 0.5f * total) return true;
    }
    return false;
  }

  void tapAndWait(const std::string& name, MenuName menu, float settle = 1.2f) {
    ASSERT_TRUE(tap(name)) << name;
    ASSERT_TRUE(until(menu, 3)) << name;
    world().stepSeconds(settle);
  }
  void tapPart(MenuName menu, const char* path, float settle = 1.0f) {
    MenuBase* root = UIController::Instance()->GetMenu(menu);
    Transform* t = root ? root->transform().find(path) : nullptr;
    ASSERT_TRUE(t && tapAt(&t->gameObject())) << enumName(menu) << "/" << path;
    world().stepSeconds(settle);
  }

  // Every screen of one window shape, reached by taps.
  void judgeEveryScreen(glm::vec2 screen) {
    const std::string size = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + " ";
    boot(screen);
    ASSERT_TRUE(home());
    judge(size + "main menu");
    tapAndWait("SettingButton", MenuName::Setting);
    judge(size + "settings");
    tapAndWait("Rate", MenuName::RateUs, 2.8f);
    judge(size + "rating");
    ASSERT_TRUE(tap("Star5"));
    judge(size + "rating, five stars");
    tapPart(MenuName::RateUs, "Panel/Close");
    ASSERT_TRUE(until(MenuName::MainMenu, 2));
    tapAndWait("DailyButton", MenuName::DailyReward);
    judge(size + "daily reward");
    tapPart(MenuName::DailyReward, "Panel/Close");
    ASSERT_TRUE(until(MenuName::MainMenu, 2));
    tapAndWait("ShopButton", MenuName::Shop);
    judge(size + "shop, units");
    tapAndWait("Info", MenuName::Info);
    judge(size + "unit information");
    tapPart(MenuName::Info, "Panel/Close");
    ASSERT_TRUE(until(MenuName::Shop, 2));
    tapPart(MenuName::Shop, "Tabs/BoosterTab");
    judge(size + "shop, boosters");
    tapPart(MenuName::Shop, "Tabs/CoinTab");
    judge(size + "shop, coins");
    tapPart(MenuName::Shop, "Header/Close");
    ASSERT_TRUE(until(MenuName::MainMenu, 2));
    world().stepSeconds(62);  // the online reward's countdown runs out
    judge(size + "main menu, online reward ready");

    ASSERT_TRUE(tap("PlayButton"));
    ASSERT_TRUE(until(MenuName::Gameplay, 2));
    game->bot().beginBattle(world());
    for (int i = 0; i < 60 * 6; ++i) {
      game->bot().beforeFrame(world());
      world().frame(Autoplay::kFrameSeconds);
    }
    judge(size + "battle");
    tapAndWait("PauseButton", MenuName::Setting);
    judge(size + "pause");
    tapPart(MenuName::Setting, "Panel/Close");
    ASSERT_TRUE(until(MenuName::Win, 300, true));
    world().stepSeconds(1.2f);
    judge(size + "win");
    ASSERT_TRUE(tap("SpinButton"));
    world().stepSeconds(1.5f);
    judge(size + "wheel");
    ASSERT_TRUE(until(MenuName::Rewards, 12));
    world().stepSeconds(1.2f);
    judge(size + "reward panel");

    // A battle left to the turret alone is lost.
    boot(screen, 0, false);
    ASSERT_TRUE(home());
    ASSERT_TRUE(tap("PlayButton"));
    ASSERT_TRUE(until(MenuName::Lose, 600));
    world().stepSeconds(1.5f);
    judge(size + "lose");
  }

  glm::vec2 screen_{576, 1024};
  std::vector<std::string> failures;
  int screensJudged = 0;
};

TEST_F(TextContrastTest, EveryTextStandsOutOnAPhone) {
  judgeEveryScreen({576, 1024});
  EXPECT_EQ(screensJudged, 16);
  std::string all;
  for (const std::string& f : failures) all += f + "\n";
  EXPECT_TRUE(failures.empty()) << all;
}

TEST_F(TextContrastTest, EveryTextStandsOutOnALandscapeWindow) {
  judgeEveryScreen({1280, 720});
  EXPECT_EQ(screensJudged, 16);
  std::string all;
  for (const std::string& f : failures) all += f + "\n";
  EXPECT_TRUE(failures.empty()) << all;
}

}  // namespace
}  // namespace lh::test
