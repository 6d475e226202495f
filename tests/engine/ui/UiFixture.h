#pragma once
// UiFixture: a world with one scaled canvas and helpers that add interface nodes to it.

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"

#include <gtest/gtest.h>

namespace lh::test {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    registerUiTypes();
    world.makeCurrent();
    ui().setScreenSize({576, 1024});
    canvasObject = world.createObject("Canvas");
    canvas = canvasObject->addComponent<Canvas>();
    scaler = canvasObject->addComponent<CanvasScaler>();
    canvasObject->addComponent<RectTransform>();
  }

  UiSystem& ui() { return world.system<UiSystem>(); }
  UiInput& input() { return world.system<UiInput>(); }

  // A node with a fixed size at the centre of its parent (or placed by the caller after).
  RectTransform* node(const char* name, GameObject* parent = nullptr, glm::vec2 size = {100, 100},
                      glm::vec2 position = {0, 0}) {
    GameObject* o = world.createObject(name, &(parent ? parent : canvasObject)->transform());
    auto* rt = o->addComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    return rt;
  }
  Image* imageNode(const char* name, GameObject* parent = nullptr, glm::vec2 size = {100, 100},
                   glm::vec2 position = {0, 0}) {
    return node(name, parent, size, position)->gameObject().addComponent<Image>();
  }
  Button* buttonNode(const char* name, GameObject* parent = nullptr, glm::vec2 size = {100, 100},
                     glm::vec2 position = {0, 0}) {
    Image* img = imageNode(name, parent, size, position);
    return img->gameObject().addComponent<Button>();
  }
  // Screen point of a node's centre.
  static glm::vec2 centreOf(const Component& c) {
    return c.gameObject().getComponent<RectTransform>()->screenRect().centre();
  }
  void tap(glm::vec2 p) {
    input().pointerDown(world, p);
    input().pointerUp(world, p);
  }

  World world;
  GameObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;
  CanvasScaler* scaler = nullptr;
};

}  // namespace lh::test
