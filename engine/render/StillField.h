#pragma once
// StillField: the picture of everything in a camera's view that has stood still for a while
// (the ground, the lane, the scenery, the sky), kept with its depth so that a frame can start
// from it and draw only what moves. A software renderer spends most of a frame shading the
// large still surfaces; copying them back costs a small part of that.
//
// Beside the colour it keeps, per pixel, how much of the colour the sun gives there
// (`shadeLoss`, per channel, 0..1: what a full shadow would take away) and, in its alpha, how
// much sun the still casters let through. A frame darkens the copied picture by it where
// something that moves now shades a still surface.
//
// The picture is valid for one camera pose, one screen size and one look of the scene; the
// renderer compares `Key`s every frame and draws it again when anything differs or a part in
// it changed.

#include "engine/render/RenderSettings.h"
#include "engine/render/ShadowMap.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace lh {

class StillField {
 public:
  // Frames a part must look the same before it is drawn into the still picture; each time a
  // part changes while in it, it has to wait eight times longer before it goes in again, so
  // things that move now and then do not keep the picture being redrawn.
  static constexpr int kStillFrames = 30;
  static constexpr int kMaxLeaves = 3;

  // What the picture was drawn for.
  struct Key {
    uint64_t camera = 0;   // camera serial
    int width = 0, height = 0;
    glm::mat4 viewProj{1};
    glm::vec3 toSun{0}, sunColour{0};
    RenderSettings settings;
    bool operator==(const Key& o) const;
  };

  StillField() = default;
  ~StillField();
  StillField(const StillField&) = delete;
  StillField& operator=(const StillField&) = delete;

  // The frames a part that left the picture `leaves` times must stand still to go in again.
  static int framesToWait(int leaves) { return kStillFrames << (3 * (leaves < kMaxLeaves ? leaves : kMaxLeaves)); }

  // Makes (or remakes) the GL objects for a picture of this size in the current context;
  // false when the driver cannot.
  bool ensure(int width, int height);
  // Binds it for drawing, everything cleared, colour and shade loss both drawn.
  void bindForDrawing();
  // Draws colour alone (the shade loss kept), or both again.
  void drawColourOnly(bool colourOnly);
  // Copies colour, depth and stencil into the framebuffer `target` (0: the screen) of the
  // same size; false when the driver refused (a target of another depth format).
  bool copyInto(unsigned target) const;

  bool valid() const { return picture_ != 0; }
  uint64_t picture() const { return picture_; }  // unique over the process; 0 while none
  const Key& key() const { return key_; }
  int members() const { return members_; }
  // Starts a new picture for `key` holding `members` parts; returns its number.
  uint64_t begin(const Key& key, int members);
  void invalidate() { picture_ = 0; }

  unsigned depthTexture() const { return depth_; }
  unsigned shadeLossTexture() const { return loss_; }
  // The sun's depth picture of the still casters alone, with which the picture was lit.
  ShadowMap& shadow() { return shadow_; }

 private:
  void release();
  int width_ = 0, height_ = 0;
  unsigned fbo_ = 0, colour_ = 0, loss_ = 0, depth_ = 0;
  void* context_ = nullptr;
  uint64_t picture_ = 0;
  int members_ = 0;
  Key key_;
  ShadowMap shadow_;
};

}  // namespace lh
