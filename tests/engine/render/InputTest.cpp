// The pointer as a finger: presses, drags, taps and per-frame edges; keys likewise.
#include "engine/platform/Input.h"

#include <gtest/gtest.h>

namespace lh {
namespace {

TEST(InputTest, APressThatBarelyMovesIsATapAndOneThatTravelsADrag) {
  Input in;
  in.beginFrame();
  in.pointerDown({100, 200});
  EXPECT_TRUE(in.pointerPressed());
  EXPECT_TRUE(in.pointerHeld());
  in.beginFrame();
  EXPECT_FALSE(in.pointerPressed()) << "an edge lasts one frame";
  in.pointerMove({104, 203});
  EXPECT_FALSE(in.dragging());
  in.pointerUp({104, 203});
  EXPECT_TRUE(in.pointerReleased());
  EXPECT_TRUE(in.tapped());

  in.beginFrame();
  in.pointerDown({10, 10});
  in.pointerMove({40, 10});
  EXPECT_TRUE(in.dragging());
  EXPECT_EQ(in.pointerDelta(), glm::vec2(30, 0));
  in.pointerMove({12, 10});
  EXPECT_TRUE(in.dragging()) << "coming back does not undo a drag";
  in.pointerUp({12, 10});
  EXPECT_FALSE(in.tapped());
  ASSERT_EQ(in.events().size(), 4u);
  EXPECT_EQ(in.events().front().kind, PointerInput::Kind::Down);
  EXPECT_EQ(in.events().back().kind, PointerInput::Kind::Up);
}

TEST(InputTest, KeysHaveEdgesAndLosingFocusReleasesEverything) {
  Input in;
  in.beginFrame();
  in.keyDown(Key::Space);
  in.keyDown(Key::Space);  // a repeat is no new press
  EXPECT_TRUE(in.keyPressed(Key::Space));
  in.beginFrame();
  EXPECT_TRUE(in.keyHeld(Key::Space));
  EXPECT_FALSE(in.keyPressed(Key::Space));
  in.pointerDown({5, 5});
  in.releaseAll();
  EXPECT_FALSE(in.keyHeld(Key::Space));
  EXPECT_TRUE(in.keyReleased(Key::Space));
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_TRUE(in.pointerReleased());
}

}  // namespace
}  // namespace lh
