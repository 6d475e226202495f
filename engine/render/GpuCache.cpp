/*
 * Creates GL buffers and textures the first time they are asked for and hands back the same ones
 * afterwards. Each request stamps its entry with the current frame number, and endFrame advances
 * that number and now and then deletes entries whose stamp has grown old. Every call that makes or
 * deletes GL objects needs the owning context current, the destructor included.
 */
#include "engine/render/GpuCache.h"

#include "engine/render/Gl.h"

#include <cstddef>
#include <cstdint>

namespace lh {

GpuCache::~GpuCache() {
  for (auto& [k, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
}

// Geometry is uploaded once per serial, so changed vertices reach the GPU only under a new serial.
// The returned reference survives later insertions, but not the entry's removal in endFrame.
const GpuMesh& GpuCache::mesh(const Mesh& m) {
  auto it = meshes_.find(m.serial());
  if (it != meshes_.end()) {
    it->second.lastUsed = frame_;
    return it->second;
  }
  GpuMesh g;
  g.indexCount = int(m.indices().size());
  g.lastUsed = frame_;
  glGenVertexArrays(1, &g.vao);
  // The vertex array must be bound first: it records the index buffer binding and, at each pointer
  // call, the vertex buffer bound at that moment.
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.vertices().size() * sizeof(Vertex)), m.vertices().data(), GL_STATIC_DRAW);
  glGenBuffers(1, &g.ibo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices().size() * sizeof(uint32_t)), m.indices().data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  for (unsigned a = 3; a <= 5; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  // Unbound so that index buffers bound later do not replace the one recorded here.
  glBindVertexArray(0);
  return meshes_.emplace(m.serial(), g).first->second;
}

unsigned GpuCache::texture(const Picture& image) {
  // Keyed by the picture itself and versioned by its serial. Serials are never reused, so a
  // new picture that happens to live where a freed one lived still gets its own pixels.
  const auto key = uint64_t(reinterpret_cast<uintptr_t>(&image));
  // The top bit marks picture keys and alphaTexture clears it, so the two kinds never share an
  // entry.
  return upload(key | (1ull << 63), image.data(), image.width(), image.height(), image.serial(), true);
}

unsigned GpuCache::alphaTexture(uint64_t key, const uint8_t* pixels, int width, int height, uint64_t version) {
  return upload(key & ~(1ull << 63), pixels, width, height, version, false);
}

unsigned GpuCache::upload(uint64_t key, const uint8_t* pixels, int width, int height, uint64_t version, bool rgba) {
  // A new key gets an entry with id 0, a name GL never hands out. Testing id as well as version
  // matters, because a caller's first version may equal the default 0.
  GpuTexture& t = textures_[key];
  t.lastUsed = frame_;
  if (t.id && t.version == version) return t.id;
  if (!t.id) glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  // Rows are tightly packed. Under GL's default alignment of 4, a single-channel row 5 pixels wide
  // would be read as 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (rgba)
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  else
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
  // No mipmaps are uploaded, and GL's default minifying filter would need them for the texture to
  // be complete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Pictures can tile; single-channel textures clamp, so filtering at one border does not pull in
  // texels from the opposite one.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, rgba ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, rgba ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  t.version = version;
  return t.id;
}

void GpuCache::endFrame(int64_t keepFrames) {
  ++frame_;
  // Sweeps only every 120th frame, so entries can outlive keepFrames: one last used in frame 10
  // with 600 to keep is due from frame 611 and goes in frame 720.
  if (frame_ % 120) return;
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (frame_ - it->second.lastUsed > keepFrames) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > keepFrames) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace lh
