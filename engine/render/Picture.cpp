/*
 * Holds RGBA8 pictures in memory and moves them to and from image files through stb. Both loaders
 * ask stb for four channels whatever the source holds, copy the result into a Picture and free
 * stb's buffer; on failure they return an empty one, so callers test empty(). A picture built by
 * size or by default takes a fresh serial, while setPixel() and flipVertically() leave it alone:
 * touch() renews it.
 */
#include "engine/render/Picture.h"

#include "engine/core/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace lh {

// Counting starts at 1, so a serial of 0 is not handed out, and the atomic keeps serials distinct
// across threads.
uint64_t Picture::nextSerial() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

Picture::Picture(int width, int height, glm::u8vec4 fill) : serial_(nextSerial()) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  pixels_.resize(size_t(width_) * height_ * 4);
  for (size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(&pixels_[i], &fill[0], 4);
}

glm::u8vec4 Picture::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  // Four bytes a pixel, row after row: (3, 2) in a picture 10 wide starts at byte 92.
  const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Picture::setPixel(int x, int y, glm::u8vec4 colour) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::memcpy(&pixels_[(size_t(y) * width_ + x) * 4], &colour[0], 4);
}

void Picture::flipVertically() {
  const size_t row = size_t(width_) * 4;
  std::vector<uint8_t> tmp(row);
  // Half the height swaps each pair once: with 5 rows, 0 trades with 4 and 1 with 3, and row 2
  // stays.
  for (int y = 0; y < height_ / 2; ++y) {
    uint8_t* a = &pixels_[size_t(y) * row];
    uint8_t* b = &pixels_[size_t(height_ - 1 - y) * row];
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
}

bool Picture::savePng(const std::string& path) const {
  if (empty()) {
    log::error("image: nothing to write to {}", path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4)) {
    log::error("image: cannot write {}", path);
    return false;
  }
  return true;
}

Picture Picture::loadFile(const std::string& path) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!data) {
    log::error("image: cannot read {}: {}", path, stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    return Picture();
  }
  Picture img(w, h);
  std::memcpy(img.data(), data, size_t(w) * h * 4);
  stbi_image_free(data);
  return img;
}

Picture Picture::decode(const uint8_t* bytes, size_t size) {
  int w = 0, h = 0, n = 0;
  // stb takes the length as an int, so larger sizes are refused before the cast could change their
  // value.
  unsigned char* data = size > 0 && size <= size_t(INT32_MAX)
                            ? stbi_load_from_memory(bytes, int(size), &w, &h, &n, 4)
                            : nullptr;
  if (!data) {
    log::error("image: cannot decode a picture of {} bytes: {}", size,
               stbi_failure_reason() ? stbi_failure_reason() : "unknown");
    return Picture();
  }
  Picture img(w, h);
  std::memcpy(img.data(), data, size_t(w) * h * 4);
  stbi_image_free(data);
  return img;
}

}  // namespace lh
