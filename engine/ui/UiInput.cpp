/*
 * Routes pointer calls to handlers found by raycasting and then climbing the transform parents.
 * The press and drag handlers are both chosen at pointer down and held until up or cancel, so
 * moves cast no ray and work from the stored positions. The release casts once more to decide on a
 * click, while scrolling leaves the press state alone.
 */
#include "engine/ui/UiInput.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace lh {

PointerHandler* UiInput::handlerFor(Graphic* hit, Want want) {
  if (!hit) return nullptr;
  for (const Transform* t = &hit->transform(); t; t = t->parent()) {
    // A handler that refuses this kind of event does not stop the climb, so a drag that starts on
    // a button can reach the list around it.
    for (auto& c : t->gameObject().components()) {
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (!h || !c->enabled()) continue;
      bool wants = want == Want::Press ? h->handlesPress() : want == Want::Drag ? h->handlesDrag() : h->handlesScroll();
      if (wants) return h;
    }
  }
  return nullptr;
}

PointerEvent UiInput::event(glm::vec2 screen) const {
  PointerEvent e;
  e.position = screen;
  e.delta = screen - position_;
  e.pressPosition = pressPosition_;
  return e;
}

void UiInput::pointerDown(World& world, glm::vec2 screen) {
  if (pressed_) cancel();  // a second down without an up: the first press is lost
  Graphic* hit = world.system<UiSystem>().raycast(screen);
  pressed_ = true;
  pressOverUi_ = hit != nullptr;
  dragging_ = false;
  dragTried_ = false;
  clickable_ = true;
  pressPosition_ = position_ = screen;
  press_ = Ref<PointerHandler>(handlerFor(hit, Want::Press));
  drag_ = Ref<PointerHandler>(handlerFor(hit, Want::Drag));
  PointerEvent e = event(screen);
  if (PointerHandler* h = press_.get()) h->onPointerDown(e);
}

void UiInput::pointerMove(World&, glm::vec2 screen) {
  // Built before position_ changes, because event() takes the delta from it.
  PointerEvent e = event(screen);
  position_ = screen;
  if (!pressed_) return;
  if (!dragging_ && !dragTried_ && glm::length(screen - pressPosition_) >= dragThreshold) {
    // The threshold is tested once per press; with no drag handler the press stays clickable
    // however far it moves.
    dragTried_ = true;
    if (PointerHandler* d = drag_.get()) {
      dragging_ = true;
      PointerEvent begin = e;
      // The first drag covers the whole way from the press: from x 100, moves to 104 and then 112
      // begin with 12, not 8.
      begin.delta = screen - pressPosition_;
      d->onBeginDrag(begin);
      // The drag belongs to another handler (a list under a button): the button lets go.
      if (press_.get() != d) {
        if (PointerHandler* p = press_.get()) p->onPointerUp(e);
        press_.reset();
      }
      clickable_ = false;
      if (PointerHandler* d2 = drag_.get()) d2->onDrag(begin);
      return;
    }
  }
  if (dragging_)
    if (PointerHandler* d = drag_.get()) d->onDrag(e);
}

void UiInput::pointerUp(World& world, glm::vec2 screen) {
  if (!pressed_) return;
  // A release at a new place counts as a move first, so it can still start a drag and rule out the
  // click.
  if (screen != position_) pointerMove(world, screen);
  PointerEvent e = event(screen);
  position_ = screen;
  if (dragging_)
    if (PointerHandler* d = drag_.get()) d->onEndDrag(e);
  PointerHandler* p = press_.get();
  bool click = false;
  if (p) {
    // The click needs the release over the same handler.
    click = clickable_ && handlerFor(world.system<UiSystem>().raycast(screen), Want::Press) == p;
  }
  pressed_ = dragging_ = false;
  pressOverUi_ = false;
  // The weak copy outlives the reset and is looked up again before the click, since onPointerUp
  // may destroy the handler.
  Ref<PointerHandler> pressed = press_;
  press_.reset();
  drag_.reset();
  if (PointerHandler* h = pressed.get()) h->onPointerUp(e);
  if (click)
    if (PointerHandler* h = pressed.get()) h->onPointerClick(e);
}

void UiInput::scroll(World& world, glm::vec2 screen, glm::vec2 notches) {
  PointerHandler* h = handlerFor(world.system<UiSystem>().raycast(screen), Want::Scroll);
  if (!h) return;
  PointerEvent e;
  e.position = screen;
  e.scrollDelta = notches;
  h->onScroll(e);
}

void UiInput::cancel() {
  PointerEvent e = event(position_);
  if (dragging_)
    if (PointerHandler* d = drag_.get()) d->onEndDrag(e);
  if (PointerHandler* p = press_.get()) p->onPointerUp(e);
  press_.reset();
  drag_.reset();
  pressed_ = dragging_ = false;
  pressOverUi_ = false;
}

}  // namespace lh
