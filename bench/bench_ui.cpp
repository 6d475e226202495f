// Interface benchmarks: the per-frame cost of laying out and listing a busy screen (a battle
// head-up display over a scrolling shop list) and of the pointer test placement makes per tap.
#include "AllocationCounter.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Returns the RectTransform, through which callers reach the object to add components or change
// the anchors.
lh::RectTransform* node(lh::World& w, lh::GameObject* parent, glm::vec2 size, glm::vec2 pos) {
  lh::GameObject* o = w.createObject("node", &parent->transform());
  auto* rt = o->addComponent<lh::RectTransform>();
  rt->sizeDelta = size;
  rt->anchoredPosition = pos;
  return rt;
}

// The label is a child node with no size of its own, stretched over the button. The Button is
// returned so that callers can hang more children on its object.
lh::Button* button(lh::World& w, lh::GameObject* parent, glm::vec2 size, glm::vec2 pos, const std::string& label) {
  lh::RectTransform* rt = node(w, parent, size, pos);
  auto* img = rt->gameObject().addComponent<lh::Image>();
  img->sprite = "button";
  img->cornerRadius = 20;
  img->shadow.colour = {0, 0, 0, 0.4f};
  auto* b = rt->gameObject().addComponent<lh::Button>();
  lh::RectTransform* l = node(w, &rt->gameObject(), {0, 0}, {0, 0});
  l->stretch();
  l->gameObject().addComponent<lh::Text>()->text = label;
  return b;
}

// About 400 nodes: 5 unit buttons with price and name, 2 boosters, 2 bars, a top strip, and a
// masked list of 60 rows with a picture, two texts and a button each.
void buildScreen(lh::World& w) {
  // Adds up to 386 nodes: 360 in the list (60 rows of 6, counting each button's label), 15 for the
  // unit buttons, 4 for the boosters, 4 for the bars, and the root, view and content.
  lh::GameObject* root = w.createObject("Canvas");
  root->addComponent<lh::Canvas>();
  root->addComponent<lh::CanvasScaler>();
  root->addComponent<lh::RectTransform>();
  for (int i = 0; i < 5; ++i) {
    // Centres run from x = -240 to 240 in steps of 120, leaving 20 between buttons 100 wide.
    lh::Button* b = button(w, root, {100, 120}, {-240.0f + 120 * i, -420}, "P_Unit" + std::to_string(i));
    node(w, &b->gameObject(), {60, 30}, {0, -40})->gameObject().addComponent<lh::Text>()->text = std::to_string(10 * i);
  }
  for (int i = 0; i < 2; ++i) button(w, root, {90, 90}, {230, -250.0f + 100 * i}, "3");
  for (int i = 0; i < 2; ++i) {
    lh::RectTransform* track = node(w, root, {400, 24}, {0, 440.0f - 40 * i});
    track->gameObject().addComponent<lh::Image>();
    auto* s = track->gameObject().addComponent<lh::Slider>();
    lh::RectTransform* fill = node(w, &track->gameObject(), {0, 0}, {0, 0});
    fill->stretch();
    fill->gameObject().addComponent<lh::Image>()->cornerRadius = 12;
    s->fillRect = fill;
    s->setValue(0.6f);
  }
  lh::RectTransform* view = node(w, root, {500, 600}, {0, 0});
  view->gameObject().addComponent<lh::Image>()->cornerRadius = 24;
  view->gameObject().addComponent<lh::Mask>();
  auto* scroll = view->gameObject().addComponent<lh::ScrollRect>();
  // 60 rows at a pitch of 130 make the content 7800 high in a view of 600, so most rows lie
  // outside the mask. The anchors and pivot set below hang it from the view's top edge at the
  // view's width.
  lh::RectTransform* content = node(w, &view->gameObject(), {0, 60 * 130}, {0, 0});
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  scroll->content = content;
  for (int i = 0; i < 60; ++i) {
    // The first centre is half a pitch down. Row 0 spans -5 to -125 and row 59 ends at -7795, just
    // inside the content; changing the pitch means changing 65, 130 and the content height
    // together.
    lh::RectTransform* row = node(w, &content->gameObject(), {480, 120}, {0, -65.0f - 130 * i});
    row->anchorMin = row->anchorMax = {0.5f, 1};
    row->gameObject().addComponent<lh::Image>()->cornerRadius = 16;
    node(w, &row->gameObject(), {90, 90}, {-180, 0})->gameObject().addComponent<lh::Image>()->sprite = "icon";
    node(w, &row->gameObject(), {200, 40}, {-20, 20})->gameObject().addComponent<lh::Text>()->text = "Item " + std::to_string(i);
    node(w, &row->gameObject(), {200, 30}, {-20, -25})->gameObject().addComponent<lh::Text>()->text = "A short line of detail";
    button(w, &row->gameObject(), {120, 70}, {170, 0}, "BUY");
  }
}

// The world is stepped once, before the loop, so this times listing a screen that doesn't change
// between frames.
void BM_UiDrawList(benchmark::State& state) {
  lh::World world;
  buildScreen(world);
  world.step();
  lh::UiSystem& ui = world.system<lh::UiSystem>();
  ui.buildDrawList();  // texts lay out once
  // Read after the first build, so the allocations of that first layout stay out of the per-frame
  // figure.
  uint64_t before = lh::bench::allocations.load();
  size_t items = 0;
  for (auto _ : state) {
    const lh::UiDrawList& list = ui.buildDrawList();
    items = list.commands.size();
    // Keeps the compiler from dropping the result as unused.
    benchmark::DoNotOptimize(items);
  }
  state.counters["items"] = double(items);
  state.counters["allocs/frame"] =
      double(lh::bench::allocations.load() - before) / double(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_UiDrawList)->Unit(benchmark::kMicrosecond);

void BM_UiPointerOverUi(benchmark::State& state) {
  lh::World world;
  buildScreen(world);
  world.step();
  lh::UiSystem& ui = world.system<lh::UiSystem>();
  int i = 0;
  for (auto _ : state) {
    // 37 shares no factor with 576, nor 91 with 1024, so the points step through every column and
    // every row, hitting buttons, rows and bare areas alike: (0, 0), (37, 91), (74, 182) and so
    // on.
    glm::vec2 p{float((i * 37) % 576), float((i * 91) % 1024)};
    benchmark::DoNotOptimize(ui.isPointerOverUi(p));
    ++i;
  }
}
BENCHMARK(BM_UiPointerOverUi)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
