// Sliders, scrolling lists, image fills and texts.

#include "UiFixture.h"

#include "engine/ui/FallbackFontMetrics.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace lh::test {
namespace {

class WidgetTest : public UiFixture {
 protected:
  // A 200x20 bar: track with a fill stretched inside it and a handle.
  Slider* bar(bool interactable) {
    RectTransform* track = node("Bar", nullptr, {200, 20});
    Slider* s = track->gameObject().addComponent<Slider>();
    s->interactable = interactable;
    RectTransform* fill = node("Fill", &track->gameObject());
    fill->stretch();
    fill->gameObject().addComponent<Image>();
    RectTransform* handle = node("Handle", &track->gameObject(), {10, 30});
    s->fillRect = fill;
    s->handleRect = handle;
    return s;
  }
};

TEST_F(WidgetTest, SliderClampsItsValueAndMovesFillAndHandle) {
  Slider* s = bar(false);
  s->minValue = 0;
  s->maxValue = 50;
  std::vector<float> heard;
  s->onValueChanged.add([&](float v) { heard.push_back(v); });
  struct Case {
    float set, value, fillRight;  // fill's right edge, pixels from the track's left
  };
  const Case cases[] = {{25, 25, 100}, {80, 50, 200}, {-3, 0, 0}, {std::nanf(""), 0, 0}, {12.5f, 12.5f, 50}};
  const float left = s->gameObject().getComponent<RectTransform>()->screenRect().x;
  for (const Case& c : cases) {
    s->setValue(c.set);
    EXPECT_FLOAT_EQ(s->value, c.value) << c.set;
    UiRect fill = s->fillRect->screenRect();
    EXPECT_NEAR(fill.x, left, 1e-3f);
    EXPECT_NEAR(fill.right() - left, c.fillRight, 1e-3f) << c.set;
    EXPECT_NEAR(s->handleRect->screenRect().centre().x - left, c.fillRight, 1e-3f) << c.set;
  }
  EXPECT_EQ(heard, (std::vector<float>{25, 50, 0, 12.5f})) << "only real changes are heard";

  s->wholeNumbers = true;
  s->setValue(7.6f);
  EXPECT_FLOAT_EQ(s->value, 8);
  // A value written straight into the field (content, a tween) is brought in range next frame.
  s->value = 99;
  world.step();
  EXPECT_FLOAT_EQ(s->value, 50);
  EXPECT_FLOAT_EQ(s->normalizedValue(), 1);
  // A plain bar takes no pointer; an interactable one follows the finger.
  tap(centreOf(*s));
  EXPECT_FLOAT_EQ(s->value, 50);
  s->interactable = true;
  tap({left + 50, centreOf(*s).y});
  EXPECT_FLOAT_EQ(s->value, 13);  // a quarter of 0..50, rounded
}

class ScrollTest : public UiFixture {
 protected:
  ScrollTest() {
    RectTransform* view = node("List", nullptr, {200, 300});
    view->gameObject().addComponent<Image>();
    view->gameObject().addComponent<Mask>();
    scroll = view->gameObject().addComponent<ScrollRect>();
    content = node("Content", &view->gameObject(), {200, 1000});
    content->anchorMin = {0, 1};  // hangs from the window's top edge
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1000};
    scroll->content = content;
    row = buttonNode("Row", &content->gameObject(), {200, 100});
    row->gameObject().getComponent<RectTransform>()->anchorMin = {0.5f, 1};
    row->gameObject().getComponent<RectTransform>()->anchorMax = {0.5f, 1};
    row->gameObject().getComponent<RectTransform>()->anchoredPosition = {0, -50};
    world.step();
  }
  void drag(glm::vec2 from, glm::vec2 to, int steps) {
    input().pointerDown(world, from);
    for (int i = 1; i <= steps; ++i) {
      input().pointerMove(world, from + (to - from) * (float(i) / float(steps)));
      world.step();
    }
    input().pointerUp(world, to);
  }
  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* row = nullptr;
};

TEST_F(ScrollTest, DraggingOverAButtonScrollsTheListAndIsNoClick) {
  int clicks = 0;
  row->onClick.add([&] { ++clicks; });
  const glm::vec2 start = centreOf(*row);
  input().pointerDown(world, start);
  EXPECT_TRUE(row->isPressed());
  input().pointerMove(world, start + glm::vec2(0, -120));  // finger up: content goes up (y up)
  EXPECT_FALSE(row->isPressed()) << "the list took the press over";
  EXPECT_NEAR(content->anchoredPosition.y, 120, 1e-3f);
  input().pointerUp(world, start + glm::vec2(0, -120));
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 120.0f / 700.0f, 1e-4f);
}

TEST_F(ScrollTest, ContentStaysInsideTheWindowAndGlidesToAStop) {
  // Dragging down past the top: held at the top edge.
  const glm::vec2 mid = scroll->gameObject().getComponent<RectTransform>()->screenRect().centre();
  drag(mid, mid + glm::vec2(0, 200), 4);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
  world.stepFrames(30);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);

  // A quick flick up: the content glides on after the release, slows, and stops in range.
  drag(mid, mid + glm::vec2(0, -100), 4);
  const float released = content->anchoredPosition.y;
  EXPECT_NEAR(released, 100, 1e-3f);
  EXPECT_GT(scroll->velocity().y, 0);
  world.stepFrames(10);
  const float gliding = content->anchoredPosition.y;
  EXPECT_GT(gliding, released);
  world.stepSeconds(5);
  EXPECT_EQ(scroll->velocity(), glm::vec2(0));
  const float rest = content->anchoredPosition.y;
  EXPECT_GT(rest, gliding);
  EXPECT_LT(rest, 650) << "slowed to a stop on its own, short of the bottom edge";
  world.stepFrames(10);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, rest);

  // A long fling is stopped by the bottom edge.
  for (int i = 0; i < 4; ++i) drag(mid + glm::vec2(0, 140), mid + glm::vec2(0, -140), 2);
  world.stepSeconds(3);
  EXPECT_NEAR(content->anchoredPosition.y, 700, 1e-3f);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);

  // The wheel scrolls too, within the same limits.
  input().scroll(world, mid, {0, 3});
  EXPECT_NEAR(content->anchoredPosition.y, 700 - 3 * scroll->scrollSensitivity, 1e-3f);
  // Content shorter than the window sits at its top.
  content->sizeDelta.y = 100;
  world.step();
  EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3f);
}

TEST_F(WidgetTest, ImageFillsCutTheQuadAndRadialFillsPassThrough) {
  Image* img = imageNode("Bar", nullptr, {200, 40});
  img->sprite = "bar";
  img->cornerRadius = 10;
  img->shadow.colour = {0, 0, 0, 0.5f};
  struct Case {
    FillMethod method;
    int origin;
    float amount;
    glm::vec2 centreOffset, size;  // from the full quad's centre, pixels
    glm::vec4 uv;
    float radial;
  };
  const Case cases[] = {
      {FillMethod::None, 0, 0.3f, {0, 0}, {200, 40}, {0, 0, 1, 1}, 1},
      {FillMethod::Horizontal, 0, 0.25f, {-75, 0}, {50, 40}, {0, 0, 0.25f, 1}, 1},
      {FillMethod::Horizontal, 1, 0.25f, {75, 0}, {50, 40}, {0.75f, 0, 1, 1}, 1},
      {FillMethod::Vertical, 0, 0.5f, {0, 10}, {200, 20}, {0, 0.5f, 1, 1}, 1},  // from the bottom (screen y down)
      {FillMethod::Horizontal, 0, 1.7f, {0, 0}, {200, 40}, {0, 0, 1, 1}, 1},    // clamped
      {FillMethod::Radial360, 2, 0.4f, {0, 0}, {200, 40}, {0, 0, 1, 1}, 0.4f},
  };
  for (const Case& c : cases) {
    img->fillMethod = c.method;
    img->fillOrigin = c.origin;
    img->fillAmount = c.amount;
    const UiDrawList& list = ui().buildDrawList();
    ASSERT_EQ(list.quads.size(), 1u);
    const UiQuad& q = list.quads[0];
    EXPECT_NEAR(q.centre.x - 288, c.centreOffset.x, 1e-3f) << int(c.method) << " " << c.amount;
    EXPECT_NEAR(q.centre.y - 512, c.centreOffset.y, 1e-3f) << int(c.method) << " " << c.amount;
    EXPECT_NEAR(q.size.x, c.size.x, 1e-3f);
    EXPECT_NEAR(q.size.y, c.size.y, 1e-3f);
    EXPECT_EQ(q.uv, c.uv);
    EXPECT_FLOAT_EQ(q.radialFill, c.radial);
    EXPECT_EQ(q.sprite, "bar");
    EXPECT_FLOAT_EQ(q.cornerRadius, 10);
    EXPECT_FLOAT_EQ(q.shadowOffset.y, 6) << "the default shadow drops below (screen y down)";
  }
  img->fillMethod = FillMethod::Horizontal;
  img->fillAmount = 0;
  EXPECT_TRUE(ui().buildDrawList().quads.empty()) << "an empty bar draws nothing";
}

TEST_F(WidgetTest, TextWrapsAlignsAndShrinksToFit) {
  // Fallback metrics: every letter 0.6 em, a space 0.35 em; at 20 units a letter is 12 wide.
  Text* t = node("Label", nullptr, {100, 200})->gameObject().addComponent<Text>();
  t->fontSize = 20;
  t->text = "abcd efgh ijklmnopqrs";  // the last word is wider than the box
  t->alignment = TextAnchor::UpperLeft;
  const TextLayout& l = t->layoutFor(ui(), {100, 200});
  ASSERT_EQ(l.lines().size(), 4u);  // "abcd" "efgh" "ijklmnop" "qrs"
  EXPECT_TRUE(l.brokeWords());
  EXPECT_FLOAT_EQ(l.lines()[0].width, 48);

  const UiDrawList& list = ui().buildDrawList();
  ASSERT_EQ(list.runs.size(), 1u);
  EXPECT_EQ(list.runs[0].glyphCount, 19u);  // spaces are not drawn
  const float top = 512 - 100, left = 288 - 50;
  EXPECT_FLOAT_EQ(list.glyphs[0].pen.x, left);
  EXPECT_NEAR(list.glyphs[0].pen.y, top + 0.93f * 20, 1e-3f);  // first baseline one ascent down
  EXPECT_NEAR(list.glyphs[4].pen.y - list.glyphs[0].pen.y, 20 * (0.93f + 0.24f), 1e-3f);

  t->alignment = TextAnchor::MiddleRight;
  t->text = "ab";
  ui().buildDrawList();
  EXPECT_NEAR(list.glyphs[1].pen.x + 12, 288 + 50, 1e-3f) << "right aligned";

  t->text = "abcdefghijkl";  // 144 wide at 20 units, in a 100-wide box
  t->bestFit = true;
  t->minFontSize = 8;
  EXPECT_LE(t->fittedFontSize(ui(), {100, 200}) * 0.6f * 12, 100.0f);
  EXPECT_GE(t->fittedFontSize(ui(), {100, 200}), 13);
  EXPECT_FLOAT_EQ(t->preferredSize(ui()).x, 144);

  // A broken UTF-8 sequence becomes one replacement glyph and the rest survives.
  std::vector<char32_t> cps;
  TextLayout::decodeUtf8("a\xC3(\xE2\x82\xAC", cps);
  EXPECT_EQ(cps, (std::vector<char32_t>{U'a', U'\uFFFD', U'(', U'\u20AC'}));
}

}  // namespace
}  // namespace lh::test
