#pragma once
// RenderTexture: an off-screen picture a camera can draw into (unit portraits, previews,
// screenshots): an RGBA colour texture with a depth buffer. The GL objects are made the
// first time it is drawn into, in the GL context current then, and freed with it.

#include "engine/render/Picture.h"

namespace lh {

class RenderTexture {
 public:
  // `samples` > 1 draws with that many samples per pixel (smooth edges; dearer on a
  // software renderer) and resolves into the texture after each picture.
  RenderTexture(int width, int height, int samples = 1);
  ~RenderTexture();
  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }
  void resize(int width, int height);

  // Makes the GL objects if needed and binds the framebuffer; false when it cannot be made.
  bool bind();
  unsigned framebuffer() const { return samples_ > 1 ? msFbo_ : fbo_; }
  // Folds the samples of a multisampled picture into the texture (nothing to do otherwise).
  void resolve();
  unsigned colourTexture() const { return colour_; }  // for drawing it elsewhere (UI images)
  // The pixels, top row first; empty when nothing was drawn. Needs its GL context current.
  Picture readPixels();

 private:
  void release();
  int width_, height_;
  int samples_ = 1;
  unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
  unsigned msFbo_ = 0, msColour_ = 0, msDepth_ = 0;  // the multisampled target, when samples_ > 1
  void* context_ = nullptr;  // the GL context the objects belong to
};

}  // namespace lh
