/*
 * Compares the picture WindowIcon hands out with the packaged PNG, and feeds the decoder bytes it
 * must refuse.
 */
#include "game/startup/WindowIcon.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace lh {
namespace {

// The icon the window sets is the desktop icon the package installs, pixel for pixel.
TEST(WindowIconTest, IsTheInstalledSixtyFourPixelIcon) {
  const Picture icon = WindowIcon::picture();
  const Picture installed = Picture::loadFile(std::string(LANEHOLD_SOURCE_DIR) + "/packaging/icons/64x64/lanehold.png");
  ASSERT_EQ(icon.width(), 64);
  ASSERT_EQ(icon.height(), 64);
  ASSERT_EQ(installed.width(), 64);
  int opaque = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      ASSERT_EQ(icon.pixel(x, y), installed.pixel(x, y)) << x << "," << y;
      // Adds 1 for a fully opaque pixel. The total must pass 64 * 64 / 4 = 1024, so two equal but
      // nearly clear pictures still fail.
      opaque += icon.pixel(x, y).a == 255;
    }
  EXPECT_GT(opaque, 64 * 64 / 4) << "the tile and the hero fill the icon";
  EXPECT_EQ(icon.pixel(0, 0).a, 0) << "the corners are see-through";
}

TEST(WindowIconTest, BytesThatAreNoPictureDecodeToNothingAndALine) {
  // Seven bytes, the size the expected log line names: the start of a PNG signature with no valid
  // rest.
  const uint8_t noise[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  LogCapture log;
  EXPECT_TRUE(Picture::decode(noise, sizeof noise).empty());
  EXPECT_TRUE(Picture::decode(noise, 0).empty());
  EXPECT_TRUE(log.containsPart("image: cannot decode a picture of 7 bytes"));
}

}  // namespace
}  // namespace lh
