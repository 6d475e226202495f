#pragma once
// Screenshots: a world drawn through one camera into a picture of a chosen size, off the
// screen. When no GL context is current, an offscreen one is made (SDL's offscreen driver
// works with no display). Picture cameras with target textures are drawn first, so what
// they feed is up to date.
//
//   world.stepSeconds(2);   // let the scene settle
//   lh::renderScreenshot(world, nullptr, 576, 1024, "shot.png");
//   lh::renderScreenshotWithUi(world, nullptr, 576, 1024, "menu.png");  // with the interface

#include "engine/render/Picture.h"

#include <string>

namespace lh {

class Camera;
class Renderer;
class World;

// The picture (top row first); empty (and a line logged) when nothing could be drawn.
// `camera` null = the world's main camera. `samples` per pixel smooth the edges (1 = off).
Picture renderToImage(World& world, Camera* camera, int width, int height, int samples = 1);
// Writes it as PNG, drawn with 4 samples per pixel; false (logged) on any failure.
bool renderScreenshot(World& world, Camera* camera, int width, int height, const std::string& pngPath);
// The same with the world's interface drawn on top, laid out for this size (when the world
// has a canvas). With no camera at all the interface is drawn over a transparent picture.
Picture renderToImageWithUi(World& world, Camera* camera, int width, int height, int samples = 1);
bool renderScreenshotWithUi(World& world, Camera* camera, int width, int height, const std::string& pngPath);
// What the current context's window shows this frame, read back before it is swapped: the
// `width` x `height` drawable, rows from the top. Empty when there is no context.
Picture readDrawnFrame(int width, int height);
// The renderer screenshots use in the current context (made on first use); null when none
// can be made.
Renderer* screenshotRenderer();

}  // namespace lh
