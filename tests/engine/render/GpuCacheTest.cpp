// The GPU copies of pictures: one texture per picture, brought up to date when it is edited.
#include "engine/render/GpuCache.h"
#include "engine/render/Gl.h"
#include "engine/render/GraphicsContext.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace lh {
namespace {

// The texture's first texel, read back from the GPU.
glm::u8vec4 firstTexel(unsigned texture, int width, int height) {
  std::vector<uint8_t> texels(size_t(width) * size_t(height) * 4);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  return {texels[0], texels[1], texels[2], texels[3]};
}

TEST(GpuCacheTest, AnEditedPictureKeepsOneTextureWithItsNewPixels) {
  std::string why;
  if (!GraphicsContext::makeOffscreenCurrent(&why)) GTEST_SKIP() << "no GL context: " << why;
  GpuCache cache;
  std::optional<Picture> atlas(std::in_place, 8, 8, glm::u8vec4{10, 20, 30, 255});
  const unsigned first = cache.texture(*atlas);
  ASSERT_NE(first, 0u);
  EXPECT_EQ(firstTexel(first, 8, 8), glm::u8vec4(10, 20, 30, 255));

  // An atlas that gains a portrait: same picture, new serial.
  atlas->setPixel(0, 0, {200, 100, 50, 255});
  atlas->touch();
  const unsigned edited = cache.texture(*atlas);
  EXPECT_EQ(edited, first) << "the texture is brought up to date, not doubled";
  EXPECT_EQ(cache.textureCount(), 1u);
  EXPECT_EQ(firstTexel(edited, 8, 8), glm::u8vec4(200, 100, 50, 255));

  // Another picture made where the first one lived is not mistaken for it.
  atlas.reset();
  atlas.emplace(8, 8, glm::u8vec4{1, 2, 3, 255});
  EXPECT_EQ(firstTexel(cache.texture(*atlas), 8, 8), glm::u8vec4(1, 2, 3, 255));

  Picture other(4, 4, {9, 9, 9, 255});
  EXPECT_NE(cache.texture(other), cache.texture(*atlas));
  EXPECT_EQ(cache.textureCount(), 2u);
}

}  // namespace
}  // namespace lh
