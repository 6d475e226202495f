#pragma once
// GpuCache: the GPU copies of meshes and textures, made on first use and keyed by the
// source's serial. Copies unused for a while are freed, so meshes and pictures that the
// game drops do not pile up in video memory. Belongs to one GL context (the renderer's).

#include "engine/render/Picture.h"
#include "engine/render/Mesh.h"

#include <cstdint>
#include <unordered_map>

namespace lh {

struct GpuMesh {
  unsigned vao = 0, vbo = 0, ibo = 0;
  int indexCount = 0;
  int64_t lastUsed = 0;  // frame
};

class GpuCache {
 public:
  GpuCache() = default;
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  // The mesh's vertex array: attributes 0-2 from the mesh, the instance attributes 3-5
  // enabled with divisor 1 (their pointers are set per draw).
  const GpuMesh& mesh(const Mesh& m);
  // An RGBA texture for the image: one texture per picture, its pixels uploaded again in
  // place when the picture's serial changes (an edited atlas keeps one texture, not one per
  // edit waiting to be freed).
  unsigned texture(const Picture& image);
  // A single-channel texture from raw pixels, re-uploaded when `version` moves on.
  unsigned alphaTexture(uint64_t key, const uint8_t* pixels, int width, int height, uint64_t version);

  // Next frame; frees copies unused for `keepFrames` frames.
  void endFrame(int64_t keepFrames = 600);
  size_t meshCount() const { return meshes_.size(); }
  size_t textureCount() const { return textures_.size(); }

 private:
  unsigned upload(uint64_t key, const uint8_t* pixels, int width, int height, uint64_t version, bool rgba);

  struct GpuTexture {
    unsigned id = 0;
    uint64_t version = 0;
    int64_t lastUsed = 0;
  };
  std::unordered_map<uint64_t, GpuMesh> meshes_;
  std::unordered_map<uint64_t, GpuTexture> textures_;
  int64_t frame_ = 0;
};

}  // namespace lh
