/*
 * Checks that layer names can be set and looked up both ways, with 31 accepted, 32 and -1 refused,
 * and a miss giving -1 or an empty name.
 */
#include "engine/core/Layers.h"

#include <gtest/gtest.h>

namespace lh {
namespace {

TEST(LayersTest, NamesGoBothWaysWithinTheThirtyTwoLayers) {
  ASSERT_TRUE(setLayerName(13, "test-water"));
  ASSERT_TRUE(setLayerName(31, "test-last"));
  EXPECT_EQ(layerName(13), "test-water");
  EXPECT_EQ(layerFromName("test-water"), 13);
  EXPECT_EQ(layerFromName("test-last"), 31);
  EXPECT_EQ(layerFromName("Test-Water"), -1);  // exact spelling only
  EXPECT_EQ(layerFromName(""), -1);            // unnamed layers are not found by ""

  EXPECT_FALSE(setLayerName(32, "beyond"));
  EXPECT_FALSE(setLayerName(-1, "before"));
  EXPECT_EQ(layerFromName("beyond"), -1);
  EXPECT_EQ(layerName(32), "");
  EXPECT_EQ(layerName(-1), "");

  // Layer names outlast the test, so both are cleared again; an empty name also ends the lookup of
  // the old one.
  ASSERT_TRUE(setLayerName(13, ""));
  EXPECT_EQ(layerFromName("test-water"), -1);
  setLayerName(31, "");
}

}  // namespace
}  // namespace lh
