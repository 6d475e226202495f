// Pointer events: what a press reaches, clicks against drags, and the pointer-over-interface test.

#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"

namespace lh::test {
namespace {

class InputTest : public UiFixture {};

TEST_F(InputTest, LastSiblingIsHitFirstAndLabelsPassTapsToTheirButton) {
  Button* back = buttonNode("Back", nullptr, {200, 200});
  Button* front = buttonNode("Front", nullptr, {100, 100});
  Text* label = node("Label", &front->gameObject(), {100, 100})->gameObject().addComponent<Text>();
  label->raycastTarget = true;  // even a label that catches taps hands them to its button
  int backClicks = 0, frontClicks = 0;
  back->onClick.add([&] { ++backClicks; });
  front->onClick.add([&] { ++frontClicks; });
  const glm::vec2 middle{288, 512}, edge{288 + 80, 512};

  EXPECT_EQ(ui().raycast(middle), label);
  tap(middle);
  tap(edge);  // outside the front button, inside the back one
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 1);

  back->transform().setAsLastSibling();  // now drawn on top of the front button
  tap(middle);
  EXPECT_EQ(backClicks, 2);
  EXPECT_EQ(frontClicks, 1);
  // Drawing order agrees: the back button's quad comes last.
  const UiDrawList& list = ui().buildDrawList();
  ASSERT_EQ(list.quads.size(), 2u);
  EXPECT_FLOAT_EQ(list.quads.back().size.x, 200);

  // Canvases: the higher sort order is on top whatever the sibling order.
  GameObject* overlay = world.createObject("Overlay");
  overlay->addComponent<Canvas>()->sortOrder = 5;
  Button* modal = buttonNode("Modal", overlay, {50, 50});
  canvas->sortOrder = 10;
  EXPECT_EQ(ui().raycast(middle), back->gameObject().getComponent<Image>());
  canvas->sortOrder = 0;
  EXPECT_EQ(ui().raycast(middle), modal->gameObject().getComponent<Image>());
}

TEST_F(InputTest, ClickNeedsDownAndUpOnTheSameButtonWithoutADragTakenOver) {
  Button* a = buttonNode("A", nullptr, {100, 100}, {-100, 0});
  Button* b = buttonNode("B", nullptr, {100, 100}, {100, 0});
  int aClicks = 0, bClicks = 0, aDowns = 0, aUps = 0;
  a->onClick.add([&] { ++aClicks; });
  b->onClick.add([&] { ++bClicks; });
  a->onPointerDownEvent.add([&](const PointerEvent&) { ++aDowns; });
  a->onPointerUpEvent.add([&](const PointerEvent&) { ++aUps; });
  const glm::vec2 pa = centreOf(*a), pb = centreOf(*b);

  // Down on A, up on B: neither clicks, A still hears its release.
  input().pointerDown(world, pa);
  input().pointerMove(world, pb);
  input().pointerUp(world, pb);
  EXPECT_EQ(aClicks + bClicks, 0);
  EXPECT_EQ(aDowns, 1);
  EXPECT_EQ(aUps, 1);

  // A wobble inside the button is still a click (no drag handler wants it).
  input().pointerDown(world, pa);
  input().pointerMove(world, pa + glm::vec2(30, 0));
  input().pointerUp(world, pa + glm::vec2(20, 0));
  EXPECT_EQ(aClicks, 1);

  // A button that listens for drags: moving past the threshold drags, and the release is no click.
  int begins = 0, drags = 0, ends = 0;
  glm::vec2 dragged{0};
  a->onBeginDragEvent.add([&](const PointerEvent&) { ++begins; });
  a->onDragEvent.add([&](const PointerEvent& e) { ++drags, dragged += e.delta; });
  a->onEndDragEvent.add([&](const PointerEvent&) { ++ends; });
  input().pointerDown(world, pa);
  input().pointerMove(world, pa + glm::vec2(5, 0));  // under the threshold: no drag yet
  EXPECT_EQ(begins, 0);
  input().pointerMove(world, pa + glm::vec2(15, 0));
  input().pointerMove(world, pa + glm::vec2(25, 0));
  input().pointerUp(world, pa + glm::vec2(25, 0));
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_GE(drags, 2);
  EXPECT_FLOAT_EQ(dragged.x, 25) << "drag deltas add up to the whole move from the press";
  EXPECT_EQ(aClicks, 1) << "a drag is not a click";
}

TEST_F(InputTest, ButtonThatIsNotInteractableStopsThePointerButDoesNothing) {
  Button* under = buttonNode("Under", nullptr, {300, 300});
  Button* b = buttonNode("B");
  b->pressedScale = 0.9f;
  int clicks = 0, underClicks = 0, downs = 0;
  b->onClick.add([&] { ++clicks; });
  b->onPointerDownEvent.add([&](const PointerEvent&) { ++downs; });
  under->onClick.add([&] { ++underClicks; });
  Image* img = b->gameObject().getComponent<Image>();
  RectTransform* rt = b->gameObject().getComponent<RectTransform>();
  const glm::vec2 p = centreOf(*b);

  input().pointerDown(world, p);  // interactable: tinted and shrunk while held
  EXPECT_EQ(img->tint(), b->pressedColour);
  EXPECT_NEAR(rt->screenRect().w, 90, 1e-3f);
  input().pointerUp(world, p);
  EXPECT_EQ(img->tint(), b->normalColour);
  EXPECT_NEAR(rt->screenRect().w, 100, 1e-3f);
  EXPECT_EQ(clicks, 1);

  b->setInteractable(false);
  EXPECT_EQ(img->tint(), b->disabledColour);
  input().pointerDown(world, p);
  EXPECT_NEAR(rt->screenRect().w, 100, 1e-3f) << "no press feedback";
  input().pointerUp(world, p);
  b->press();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(underClicks, 0) << "the disabled button still covers what is under it";

  // A canvas group above can switch a whole panel off in the same way.
  b->setInteractable(true);
  canvasObject->addComponent<CanvasGroup>()->interactable = false;
  tap(p);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, PointerOverUiSeesOnlyActiveRaycastTargets) {
  Image* panel = imageNode("Panel", nullptr, {200, 100}, {0, -300});
  Image* deco = imageNode("Decoration", nullptr, {200, 100}, {0, 300});
  deco->raycastTarget = false;
  Image* popup = imageNode("Popup", nullptr, {200, 100}, {0, 0});
  popup->gameObject().setActive(false);
  Image* ghost = imageNode("Ghost", nullptr, {200, 100}, {-150, 0});
  ghost->gameObject().addComponent<CanvasGroup>()->blocksRaycasts = false;

  struct Case {
    const char* what;
    glm::vec2 point;
    bool over;
  };
  const Case cases[] = {
      {"on a panel", centreOf(*panel), true},
      {"on a picture that lets taps through", centreOf(*deco), false},
      {"where an inactive popup would be", {288, 512}, false},
      {"on a group that blocks no rays", {288 - 200, 512}, false},
      {"on bare battlefield", {20, 20}, false},
      {"off the screen", {-5, 2000}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(ui().isPointerOverUi(c.point), c.over) << c.what;

  popup->gameObject().setActive(true);
  EXPECT_TRUE(ui().isPointerOverUi({288, 512}));
  // Placement also asks whether the press began on the interface.
  input().pointerDown(world, {288, 512});
  EXPECT_TRUE(input().pressStartedOverUi());
  input().pointerUp(world, {20, 20});
  input().pointerDown(world, {20, 20});
  EXPECT_FALSE(input().pressStartedOverUi());
  input().pointerUp(world, {20, 20});
}

TEST_F(InputTest, MaskHidesAndUntapsChildrenOutsideItsWindow) {
  RectTransform* window = node("Window", nullptr, {200, 100});
  window->gameObject().addComponent<Image>();
  window->gameObject().addComponent<Mask>();
  Button* inside = buttonNode("Inside", &window->gameObject(), {200, 50}, {0, 0});
  Button* outside = buttonNode("Outside", &window->gameObject(), {200, 50}, {0, -100});  // below the window
  int insideClicks = 0, outsideClicks = 0;
  inside->onClick.add([&] { ++insideClicks; });
  outside->onClick.add([&] { ++outsideClicks; });

  tap(centreOf(*outside));
  tap(centreOf(*inside));
  EXPECT_EQ(outsideClicks, 0);
  EXPECT_EQ(insideClicks, 1);
  EXPECT_FALSE(ui().isPointerOverUi(centreOf(*outside)));

  // The row inside is drawn clipped to the window; the hidden row is left out of the list.
  const UiDrawList& list = ui().buildDrawList();
  ASSERT_EQ(list.quads.size(), 2u);
  EXPECT_EQ(list.quads[1].clip, window->screenRect());
  EXPECT_FLOAT_EQ(list.quads[1].centre.y, centreOf(*inside).y);
  // Scrolled into view, it is drawn (and tappable) again.
  outside->gameObject().getComponent<RectTransform>()->anchoredPosition.y = -25;
  EXPECT_EQ(ui().buildDrawList().quads.size(), 3u);
  tap(centreOf(*outside) + glm::vec2(0, -10));
  EXPECT_EQ(outsideClicks, 1);
}

}  // namespace
}  // namespace lh::test
