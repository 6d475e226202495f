#pragma once
// Picture: RGBA8 pixels held in memory, rows from the top down. Used for
// textures that materials sample, for pixels read back from the screen and for PNG files.

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace lh {

class Picture {
 public:
  Picture() : serial_(nextSerial()) {}
  Picture(int width, int height, glm::u8vec4 fill = {0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  // Pixel (x, y), y counted from the top row; out-of-range reads give transparent black.
  glm::u8vec4 pixel(int x, int y) const;
  void setPixel(int x, int y, glm::u8vec4 colour);
  uint8_t* data() { return pixels_.data(); }
  const uint8_t* data() const { return pixels_.data(); }
  // Turns rows upside down (GL reads the bottom row first).
  void flipVertically();

  // Writes a PNG; false (and an error line logged) when the file cannot be written.
  bool savePng(const std::string& path) const;
  // Reads a PNG or other stb-readable picture; an empty image (and a line logged) on failure.
  static Picture loadFile(const std::string& path);
  // The same from the bytes of a file held in memory.
  static Picture decode(const uint8_t* bytes, size_t size);

  // Changes whenever the pixels are replaced through edits, so GPU copies know to refresh.
  uint64_t serial() const { return serial_; }
  void touch() { serial_ = nextSerial(); }

 private:
  static uint64_t nextSerial();
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;  // width * height * 4 bytes
  uint64_t serial_ = 0;
};

}  // namespace lh
