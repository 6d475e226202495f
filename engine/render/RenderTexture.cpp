/*
 * Keeps an off-screen colour and depth target whose GL objects are made by bind(), in whichever
 * context is current then, and given up by release(). With more than one sample the drawing goes
 * to a second, multisampled framebuffer, and resolve() has to run before the texture or
 * readPixels() shows the new picture. The stored context pointer is compared before deleting,
 * resolving or reading, since GL names mean nothing in a foreign context.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace lh {

RenderTexture::RenderTexture(int width, int height, int samples)
    : width_(std::clamp(width, 1, 8192)), height_(std::clamp(height, 1, 8192)), samples_(std::clamp(samples, 1, 16)) {}

RenderTexture::~RenderTexture() { release(); }

void RenderTexture::release() {
  // Objects of a context that is gone (or not current) cannot be deleted from here; the
  // driver frees them with their context.
  if (fbo_ && context_ == SDL_GL_GetCurrentContext()) {
    glDeleteFramebuffers(1, &fbo_);
    glDeleteTextures(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    if (msFbo_) {
      glDeleteFramebuffers(1, &msFbo_);
      glDeleteRenderbuffers(1, &msColour_);
      glDeleteRenderbuffers(1, &msDepth_);
    }
  }
  // The names are zeroed even when nothing was deleted, so the next bind() builds a fresh set and
  // a second release() does nothing.
  fbo_ = colour_ = depth_ = 0;
  msFbo_ = msColour_ = msDepth_ = 0;
  context_ = nullptr;
}

void RenderTexture::resize(int width, int height) {
  width = std::clamp(width, 1, 8192);
  height = std::clamp(height, 1, 8192);
  // Sizes are compared after clamping: on a texture 8192 wide, asking for 9000 changes nothing and
  // keeps the picture. Any real change drops the objects, and the next bind() makes new ones.
  if (width == width_ && height == height_) return;
  release();
  width_ = width;
  height_ = height;
}

bool RenderTexture::bind() {
  void* ctx = SDL_GL_GetCurrentContext();
  if (!ctx) return false;
  if (fbo_ && context_ != ctx) {
    fbo_ = colour_ = depth_ = 0;  // made in another context
    msFbo_ = msColour_ = msDepth_ = 0;
  }
  if (!fbo_) {
    context_ = ctx;
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The driver's limit can be asked only with a context current, so the sample count is settled
    // here: 16 wanted with a limit of 8 gives 8. A limit of 1 turns multisampling off, and
    // framebuffer() then answers with the plain one.
    if (ok && samples_ > 1) {
      int most = 1;
      glGetIntegerv(GL_MAX_SAMPLES, &most);
      samples_ = std::min(samples_, std::max(1, most));
    }
    if (ok && samples_ > 1) {
      glGenRenderbuffers(1, &msColour_);
      glBindRenderbuffer(GL_RENDERBUFFER, msColour_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
      glGenRenderbuffers(1, &msDepth_);
      glBindRenderbuffer(GL_RENDERBUFFER, msDepth_);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, width_, height_);
      glGenFramebuffers(1, &msFbo_);
      glBindFramebuffer(GL_FRAMEBUFFER, msFbo_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msColour_);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msDepth_);
      ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!ok) {
      log::error("render: a {}x{} render texture cannot be made", width_, height_);
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      release();
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer());
  return true;
}

void RenderTexture::resolve() {
  if (samples_ <= 1 || !msFbo_ || context_ != SDL_GL_GetCurrentContext()) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, fbo_);
  // A blit from a multisampled framebuffer needs both rectangles to be the same size. Only colour
  // is copied, so the plain framebuffer's depth does not hold what was drawn.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

Picture RenderTexture::readPixels() {
  if (!fbo_ || context_ != SDL_GL_GetCurrentContext()) return Picture();
  Picture img(width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, img.data());
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // GL hands over the bottom row first.
  img.flipVertically();
  return img;
}

}  // namespace lh
