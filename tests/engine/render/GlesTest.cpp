// The shaders stay in the subset GLSL ES 3.00 shares with desktop GL: the renderer starts
// and draws in a GLES context too (skipped where none can be made).
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GraphicsContext.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"
#include "engine/render/UiRenderer.h"
#include "engine/render/WorldText.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

namespace lh {
namespace {

TEST(GlesTest, TheRendererStartsAndDrawsInAGlesContext) {
  std::string why;
  if (!GraphicsContext::makeOffscreenCurrent(&why)) GTEST_SKIP() << "no GL at all: " << why;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_Window* window = SDL_CreateWindow("gles", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  GraphicsContext::requestCoreProfile();
  if (!context) {
    if (window) SDL_DestroyWindow(window);
    GTEST_SKIP() << "no GLES 3 context: " << SDL_GetError();
  }
  SDL_GL_MakeCurrent(window, context);
  EXPECT_NE(ShaderProgram::versionHeader().find("300 es"), std::string::npos);
  {
    Renderer renderer;
    std::string error;
    EXPECT_TRUE(renderer.init(&error)) << error;
    World world;
    auto* cam = world.createObject("cam")->addComponent<Camera>();
    cam->transform().setPosition({0, 0, -6});
    GameObject* g = world.createObject("box");
    auto* r = g->addComponent<MeshRenderer>();
    MeshDesc d;
    d.shape = "roundedBox";
    r->mesh = MeshLibrary::shared().get(d);
    r->material = MaterialLibrary::shared().colour(Colour(1, 0, 0));
    world.createObject("label")->addComponent<WorldText>()->text = "ok";
    RenderTexture target(32, 32);
    renderer.renderCamera(world, *cam, &target, 32, 32);
    Picture img = target.readPixels();
    ASSERT_FALSE(img.empty());
    EXPECT_GT(img.pixel(16, 16).r, 120);
    // The interface's shader and the one that lays its layer over the screen build too.
    UiRenderer ui;
    EXPECT_TRUE(ui.init(&error)) << error;
    ShaderProgram layer;
    EXPECT_TRUE(layer.build("ui layer", shaders::kUiLayerVertex, shaders::kUiLayerFragment, &error)) << error;
  }
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
}

}  // namespace
}  // namespace lh
