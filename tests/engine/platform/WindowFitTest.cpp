// The size the game's window opens at on the displays players have.

#include "engine/platform/WindowFit.h"

#include <gtest/gtest.h>

namespace lh {
namespace {

TEST(WindowFitTest, AWindowTooBigForTheUsableAreaShrinksInItsOwnShape) {
  struct Case {
    const char* display;
    glm::ivec2 wanted, usable, expected;
  };
  const Case cases[] = {
      // The phone shape on a 1366 x 768 laptop with a 28-unit panel: all of it below the title bar.
      {"laptop", {576, 1024}, {1366, 740}, {398, 708}},
      {"full HD with a panel", {576, 1024}, {1920, 1040}, {567, 1008}},
      {"a tall monitor", {576, 1024}, {2560, 1400}, {576, 1024}},
      {"landscape remembered, fits", {1280, 720}, {1920, 1040}, {1280, 720}},
      {"landscape too wide", {3000, 1000}, {1920, 1040}, {1920, 640}},
      {"no display known", {576, 1024}, {0, 0}, {576, 1024}},
      {"a tiny display", {576, 1024}, {200, 200}, {160, 284}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    const glm::ivec2 got = WindowFit::fit(c.wanted, c.usable);
    EXPECT_EQ(got, c.expected) << got.x << "x" << got.y;
    if (c.usable.x > 0 && got != c.wanted) {
      EXPECT_NEAR(float(got.x) / float(got.y), float(c.wanted.x) / float(c.wanted.y), 0.01f) << "the shape is kept";
    }
  }
}

TEST(WindowFitTest, TheWindowSitsInTheMiddleOfTheUsableAreaBelowItsTitleBar) {
  // A panel 28 units tall at the top of the screen: the usable area starts below it.
  const glm::ivec2 at = WindowFit::place({398, 708}, {0, 28}, {1366, 740});
  EXPECT_EQ(at, glm::ivec2(484, 28 + WindowFit::kTitleBar));
  EXPECT_GE(at.y - WindowFit::kTitleBar, 28) << "the title bar stays on the screen";
  EXPECT_LE(at.y + 708, 28 + 740) << "the bottom edge too";
}

}  // namespace
}  // namespace lh
