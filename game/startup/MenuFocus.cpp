/*
 * Lets keys and the pad work the menus by moving a remembered focus over the controls a tap could
 * reach. Each update reads the input into one direction, one Tab step or one press, then acts on
 * it and places the ring. The list of controls is gathered anew for each action, so popups that
 * open or close need no notice. focus_ outlives the ring: shown_ alone says whether it is visible,
 * and keys can pick up where the mouse interrupted.
 */
#include "game/startup/MenuFocus.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace lh {

namespace {

constexpr glm::vec4 kRingColour{1.0f, 0.92f, 0.25f, 1};
constexpr glm::vec4 kEdgeColour{0.04f, 0.07f, 0.18f, 0.9f};
constexpr float kEdge = 3;  // pixels of dark on each side of the bright ring
constexpr float kPad = 8;   // pixels the ring stands off the control

// A control is what the pointer could tap: an interactable handler of presses whose middle is
// not covered by anything else.
bool tappable(World& world, Component& c, UiRect* rect) {
  auto* handler = dynamic_cast<PointerHandler*>(&c);
  if (!handler || !handler->handlesPress()) return false;
  if (auto* s = dynamic_cast<Selectable*>(&c); s && !s->isInteractable()) return false;
  auto* rt = c.gameObject().getComponent<RectTransform>();
  if (!rt) return false;
  *rect = rt->screenRect();
  if (rect->w < 4 || rect->h < 4) return false;
  // The topmost graphic may be a part of the control, so the test compares the handler that would
  // receive the press, not the graphic itself.
  Graphic* hit = world.system<UiSystem>().raycast(rect->centre());
  return hit && UiInput::handlerFor(hit, UiInput::Want::Press) == handler;
}

}  // namespace

void MenuFocus::awake() {
  GameObject* ring = world().createObject("FocusRing", &transform());
  auto* rt = ring->addComponent<RectTransform>();
  // Anchored and pivoted at the canvas's top left corner; placeRing counts its position from
  // there.
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
  ring_ = Ref<GameObject>(ring);
  for (size_t i = 0; i < bars_.size(); ++i) {
    GameObject* o = world().createObject("Edge", &ring->transform());
    o->addComponent<RectTransform>();
    Image* image = o->addComponent<Image>();
    image->colour = i < 4 ? kEdgeColour : kRingColour;
    // The ring must not catch raycasts, or it could hide from tappable() the very control it
    // frames.
    image->raycastTarget = false;
    bars_[i] = Ref<Image>(image);
  }
  ring->setActive(false);
}

GameObject* MenuFocus::focused() const {
  GameObject* o = shown_ ? focus_.get() : nullptr;
  return o && o->activeInHierarchy() ? o : nullptr;
}

std::vector<MenuFocus::Control> MenuFocus::controls() const {
  std::vector<Control> out;
  for (Component* c : world().findObjectsOfType<Component>()) {
    UiRect rect;
    if (&c->gameObject() == &gameObject() || !tappable(world(), *c, &rect)) continue;
    // One object can carry several components that pass the test; it is listed once.
    if (std::none_of(out.begin(), out.end(), [c](const Control& k) { return k.object == &c->gameObject(); }))
      out.push_back({&c->gameObject(), rect});
  }
  // Reading order: rows from the top, each from the left.
  std::sort(out.begin(), out.end(), [](const Control& a, const Control& b) {
    // Rounding to 16-pixel bands lets slightly uneven controls share a row: centres at y 100 and
    // 103 both give 6, while 104 gives 7. Comparing whole bands also keeps the order consistent,
    // as sort requires.
    const float ay = std::round(a.rect.centre().y / 16), by = std::round(b.rect.centre().y / 16);
    return ay != by ? ay < by : a.rect.centre().x < b.rect.centre().x;
  });
  return out;
}

// `all` must not be empty, since the biggest control is dereferenced. `direction` is one step
// along a single axis, with y growing downwards.
void MenuFocus::moveFocus(const std::vector<Control>& all, glm::vec2 direction) {
  auto current = std::find_if(all.begin(), all.end(), [&](const Control& c) { return c.object == focus_.get(); });
  if (current == all.end() || !shown_) {
    // The first step shows the focus on the biggest control: the screen's main action.
    auto biggest = std::max_element(all.begin(), all.end(), [](const Control& a, const Control& b) {
      return a.rect.w * a.rect.h < b.rect.w * b.rect.h;
    });
    // A focus that still exists but was hidden is kept, so this step only brings its ring back.
    if (current == all.end()) focus_ = Ref<GameObject>(biggest->object);
    return;
  }
  if (Slider* slider = current->object->getComponent<Slider>(); slider && direction.y == 0) {
    // On a slider from 0 to 50, one step moves the value by 5. Up and down fall through to the
    // search below, so the focus can leave the slider.
    slider->setValue(slider->value + direction.x * kSliderStep * (slider->maxValue - slider->minValue));
    return;
  }
  const glm::vec2 from = current->rect.centre();
  const Control* best = nullptr;
  float bestScore = 0;
  for (const Control& c : all) {
    const glm::vec2 d = c.rect.centre() - from;
    const float along = glm::dot(d, direction);
    if (c.object == current->object || along <= 1) continue;
    const float across = std::fabs(d.x * direction.y - d.y * direction.x);
    // Sideways distance counts double, which favours controls straight ahead. Moving right, one
    // 100 pixels ahead scores 100, while one 40 ahead and 50 below scores 140 and loses. With
    // nothing ahead the focus stays.
    const float score = along + 2 * across;
    if (!best || score < bestScore) best = &c, bestScore = score;
  }
  if (best) focus_ = Ref<GameObject>(best->object);
}

// Unlike moveFocus, this ignores shown_: Tab after a mouse press steps on from the remembered
// control. `all` must not be empty.
void MenuFocus::stepFocus(const std::vector<Control>& all, int by) {
  auto current = std::find_if(all.begin(), all.end(), [&](const Control& c) { return c.object == focus_.get(); });
  if (current == all.end()) {
    focus_ = Ref<GameObject>(by > 0 ? all.front().object : all.back().object);
    return;
  }
  const int n = static_cast<int>(all.size());
  // Adding n keeps the remainder from going negative: with 5 controls, stepping back from 0 gives
  // (0 - 1 + 5) % 5 = 4, the last.
  const int next = (static_cast<int>(current - all.begin()) + by % n + n) % n;
  focus_ = Ref<GameObject>(all[next].object);
}

void MenuFocus::activate() {
  GameObject* o = focused();
  auto* rt = o ? o->getComponent<RectTransform>() : nullptr;
  if (!rt) return;
  const glm::vec2 at = rt->screenRect().centre();
  UiInput& ui = world().system<UiInput>();
  // Press and release are sent through the same UiInput at the same point, within one frame.
  ui.pointerDown(world(), at);
  ui.pointerUp(world(), at);
}

void MenuFocus::placeRing() {
  GameObject* ring = ring_.get();
  if (!ring) return;
  GameObject* o = focused();
  auto* rt = o ? o->getComponent<RectTransform>() : nullptr;
  ring->setActive(rt != nullptr);
  if (!rt) return;
  const UiRect r = rt->screenRect();
  auto* frame = ring->getComponent<RectTransform>();
  // Screen y runs down and canvas y runs up, hence the minus. A control at (100, 200) sized 80 x
  // 40 gets a frame at (92, -192) sized 96 x 56.
  frame->anchoredPosition = {r.x - kPad, -(r.y - kPad)};
  frame->sizeDelta = {r.w + 2 * kPad, r.h + 2 * kPad};
  // Top, bottom, left, right edges.
  const glm::vec2 mins[4] = {{0, 1}, {0, 0}, {0, 0}, {1, 0}};
  const glm::vec2 maxs[4] = {{1, 1}, {1, 0}, {0, 1}, {1, 1}};
  // Swings between 0.5 and 1. Unscaled time keeps it moving while the game's time is stopped.
  const float pulse = 0.75f + 0.25f * std::sin(float(time().unscaledTime) * 6.0f);
  // Bars 0 to 3 are the dark frame and 4 to 7 the bright one, the same split awake() used.
  for (size_t k = 0; k < bars_.size(); ++k) {
    Image* bar = bars_[k].get();
    if (!bar) continue;
    const int i = int(k % 4);
    const bool dark = k < 4;
    // The dark frame is the bright one grown by kEdge on every side.
    const float width = dark ? kRingWidth + 2 * kEdge : kRingWidth;
    const float out = dark ? kEdge : 0;
    auto* e = bar->gameObject().getComponent<RectTransform>();
    e->anchorMin = mins[i];
    e->anchorMax = maxs[i];
    e->pivot = mins[i];
    // Each edge stands `out` beyond the frame's side, and runs `out` past both its ends.
    const glm::vec2 side = mins[i] + maxs[i] - glm::vec2(1);
    const glm::vec2 outward = i < 2 ? glm::vec2(0, side.y) : glm::vec2(side.x, 0);
    // For the dark top edge `outward` is (0, 1), so the position is (-3, 3) and the size adds 6 to
    // the frame's width, at 10 thick. Three pixels of dark then show on each side of the bright 4.
    e->anchoredPosition = outward * out + (i < 2 ? glm::vec2(-out, 0) : glm::vec2(0, -out));
    e->sizeDelta = i < 2 ? glm::vec2(2 * out, width) : glm::vec2(width, 2 * out);
    bar->colour = dark ? kEdgeColour : glm::vec4(glm::vec3(kRingColour), pulse);
  }
}

void MenuFocus::update() {
  Input& input = Input::of(world());
  const bool padFree = !input.padCursorShown();  // in battle the pad has a cursor of its own
  glm::vec2 direction{0};
  if (input.keyPressed(Key::Up) || (padFree && input.padPressed(PadButton::Up))) direction = {0, -1};
  if (input.keyPressed(Key::Down) || (padFree && input.padPressed(PadButton::Down))) direction = {0, 1};
  if (input.keyPressed(Key::Left) || (padFree && input.padPressed(PadButton::Left))) direction = {-1, 0};
  if (input.keyPressed(Key::Right) || (padFree && input.padPressed(PadButton::Right))) direction = {1, 0};
  if (padFree) {
    // The stick steps once when pushed, then again every kRepeatSeconds while held.
    const glm::vec2 stick(input.padAxis(PadAxis::LeftX), input.padAxis(PadAxis::LeftY));
    glm::vec2 held{0};
    if (std::fabs(stick.x) >= kStickStep || std::fabs(stick.y) >= kStickStep)
      held = std::fabs(stick.x) > std::fabs(stick.y) ? glm::vec2(std::copysign(1.0f, stick.x), 0)
                                                     : glm::vec2(0, std::copysign(1.0f, stick.y));
    repeatIn_ -= time().unscaledDeltaTime;
    // A new direction steps at once and restarts the wait; the same one steps again only when the
    // wait runs out. Returning to rest clears stickHeld_, so a second push does not have to wait.
    if (held != glm::vec2(0) && (held != stickHeld_ || repeatIn_ <= 0)) {
      direction = held;
      repeatIn_ = kRepeatSeconds;
    }
    stickHeld_ = held;
  }
  const int step = input.keyPressed(Key::Tab) ? (input.keyHeld(Key::Shift) ? -1 : 1) : 0;
  const bool press = input.keyPressed(Key::Enter) || (padFree && input.padPressed(PadButton::A));
  // Comes before the keys are acted on, so a direction or Tab in the same frame still shows the
  // ring again.
  if (input.pointerPressed() && padFree) shown_ = false;  // the mouse is in use

  if (direction != glm::vec2(0) || step != 0) {
    const std::vector<Control> all = controls();
    if (!all.empty()) {
      if (step != 0) stepFocus(all, step);
      else moveFocus(all, direction);
      // Set only after the move, because moveFocus reads the old value to tell the first step from
      // later ones.
      shown_ = true;
    }
  } else if (press && shown_) {
    // A control that went away (its popup closed) is not tapped blindly.
    const std::vector<Control> all = controls();
    if (std::any_of(all.begin(), all.end(), [&](const Control& c) { return c.object == focus_.get(); })) activate();
  }
  // Runs each frame, even without input, so the ring follows a control that moves and goes when it
  // is switched off.
  placeRing();
}

}  // namespace lh
