/*
 * Keeps a camera's still surfaces in an offscreen framebuffer of colour, shade loss and depth with
 * stencil, and copies them into a frame. ensure comes first, as it makes the textures for the size
 * and the GL context of the moment. begin then records what the picture is for and numbers it,
 * bindForDrawing and drawColourOnly direct the drawing, and copyInto hands the result to a target.
 * Remaking the GL objects sets the number to 0, so valid turns false along with the lost pixels.
 */
#include "engine/render/StillField.h"

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <cstring>

namespace lh {

namespace {

// Shared by all fields and raised before use, so the first number given is 1 and 0 stays free for
// no picture.
std::atomic<uint64_t> lastPicture{0};

// Values are compared exactly, so the smallest change counts as another look; a setting left out
// of this list can change without making two keys differ.
bool sameSettings(const RenderSettings& a, const RenderSettings& b) {
  return a.skyTop == b.skyTop && a.skyHorizon == b.skyHorizon && a.skyBottom == b.skyBottom &&
         a.ambientSky == b.ambientSky && a.ambientGround == b.ambientGround && a.fog == b.fog &&
         a.fogStart == b.fogStart && a.fogEnd == b.fogEnd && a.fogMax == b.fogMax &&
         a.sunDirection == b.sunDirection && a.sunColour == b.sunColour && a.sunIntensity == b.sunIntensity &&
         a.shadows == b.shadows && a.shadowStrength == b.shadowStrength && a.shadowDistance == b.shadowDistance &&
         a.shadowMapSize == b.shadowMapSize;
}

}  // namespace

bool StillField::Key::operator==(const Key& o) const {
  return camera == o.camera && width == o.width && height == o.height && viewProj == o.viewProj &&
         toSun == o.toSun && sunColour == o.sunColour && sameSettings(settings, o.settings);
}

StillField::~StillField() { release(); }

void StillField::release() {
  if (fbo_ && context_ == SDL_GL_GetCurrentContext()) {
    glDeleteFramebuffers(1, &fbo_);
    const unsigned textures[] = {colour_, loss_, depth_};
    glDeleteTextures(3, textures);
  }
  fbo_ = colour_ = loss_ = depth_ = 0;
  context_ = nullptr;
  picture_ = 0;
}

bool StillField::ensure(int width, int height) {
  void* ctx = SDL_GL_GetCurrentContext();
  if (fbo_ && context_ == ctx && width == width_ && height == height_) return true;
  // The same names may stand for other objects in this context, so release must find nothing to
  // delete; it still sets the picture number to 0.
  if (context_ != ctx) fbo_ = colour_ = loss_ = depth_ = 0;  // another context's, gone with it
  release();
  if (!ctx) return false;
  context_ = ctx;
  width_ = width;
  height_ = height;
  auto texture = [&](unsigned& id, GLenum internal, GLenum format, GLenum type) {
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), width, height, 0, format, type, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  };
  texture(colour_, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
  texture(loss_, GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE);
  // The format of the screen's and of every render texture's depth, so it copies as it is.
  texture(depth_, GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT1, GL_TEXTURE_2D, loss_, 0);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    log::warn("render: no {}x{} still picture can be made; every frame is drawn whole", width, height);
    release();
    return false;
  }
  return true;
}

void StillField::bindForDrawing() {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // glClear reaches only the enabled draw buffers and heeds the depth mask, so both are set before
  // it.
  drawColourOnly(false);
  glViewport(0, 0, width_, height_);
  glDepthMask(GL_TRUE);
  // In the shade loss this reads as no colour to take away and, in alpha, all of the sun let
  // through.
  glClearColor(0, 0, 0, 1);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void StillField::drawColourOnly(bool colourOnly) {
  const GLenum both[] = {GL_COLOR_ATTACHMENT0, GL_COLOR_ATTACHMENT1};
  const GLenum colour[] = {GL_COLOR_ATTACHMENT0, GL_NONE};
  glDrawBuffers(2, colourOnly ? colour : both);
}

bool StillField::copyInto(unsigned target) const {
  // Errors left by earlier calls are drained first, so that the check below does not blame them on
  // the copy.
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  // Stencil goes along though nothing uses it: depth and stencil share their texels, and a
  // software renderer copies them whole at the speed of memory, where depth alone is drawn
  // pixel by pixel (eight times slower here).
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_,
                    GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, GL_NEAREST);
  const bool ok = glGetError() == GL_NO_ERROR;
  glBindFramebuffer(GL_FRAMEBUFFER, target);
  return ok;
}

uint64_t StillField::begin(const Key& key, int members) {
  key_ = key;
  members_ = members;
  picture_ = ++lastPicture;
  return picture_;
}

}  // namespace lh
