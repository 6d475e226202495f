/*
 * Gathers pointer, key and pad calls into the state that the game reads for one frame.
 * beginFrame() clears the one-frame flags and the event list, then the feeding calls set them
 * again, while held keys, buttons and axes carry over. The pad's A button goes through the same
 * pointerDown, pointerMove and pointerUp as the mouse, and padFinger_ records that the pad owns
 * the press, so only then do pad calls move or lift the pointer.
 */
#include "engine/platform/Input.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace lh {

namespace {

// Indexed by Key, so the order must match the enum exactly; a key added there needs its name at
// the same place here.
constexpr std::array<const char*, size_t(Key::Count)> kKeyNames = {
    "Unknown", "Escape", "Space", "Enter", "Backspace", "Tab", "Left", "Right", "Up", "Down",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
    "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Minus", "Equals", "Shift", "Control", "Alt",
};

}  // namespace

const char* keyName(Key key) { return key < Key::Count ? kKeyNames[size_t(key)] : "Unknown"; }

Key keyNamed(std::string_view name) {
  std::string upper(name);
  for (char& c : upper) c = char(std::toupper(static_cast<unsigned char>(c)));
  for (size_t k = 1; k < kKeyNames.size(); ++k) {
    std::string candidate = kKeyNames[k];
    for (char& c : candidate) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (candidate == upper) return Key(k);
  }
  return Key::Unknown;
}

void Input::beginFrame() {
  pressed_ = released_ = tapped_ = focusLost_ = false;
  padDown_.reset();
  frameStart_ = position_;
  events_.clear();
  down_.reset();
  up_.reset();
}

void Input::pointerDown(glm::vec2 p) {
  position_ = p;
  if (held_) return;
  frameStart_ = p;  // a finger lands where it lands: no movement from the last place
  held_ = true;
  pressed_ = true;
  dragging_ = false;
  pressAt_ = p;
  events_.push_back({PointerInput::Kind::Down, p});
}

void Input::pointerMove(glm::vec2 p) {
  // A repeated position makes no event, so pointerUp can call this without adding an empty move.
  if (p == position_) return;
  position_ = p;
  if (held_ && !dragging_ && glm::distance(p, pressAt_) > dragThreshold) dragging_ = true;
  events_.push_back({PointerInput::Kind::Move, p});
}

void Input::pointerUp(glm::vec2 p) {
  // The last stretch counts before the tap is judged: a press at (0, 0) released at (30, 0) passes
  // the threshold of 10 here and is a drag, not a tap.
  pointerMove(p);
  if (!held_) return;
  held_ = false;
  released_ = true;
  tapped_ = !dragging_;
  dragging_ = false;
  events_.push_back({PointerInput::Kind::Up, p});
}

void Input::keyDown(Key k) {
  if (k == Key::Unknown || k == Key::Count) return;
  // Only the change from up to down counts as pressed, so a repeated keyDown does not press again.
  if (!keys_.test(size_t(k))) down_.set(size_t(k));
  keys_.set(size_t(k));
}

void Input::keyUp(Key k) {
  if (k == Key::Unknown || k == Key::Count) return;
  if (keys_.test(size_t(k))) up_.set(size_t(k));
  keys_.reset(size_t(k));
}

void Input::releaseAll() {
  // Cleared first, or padButtonUp(A) below would call pointerUp(cursor_) and move the pointer to
  // the cursor.
  padFinger_ = false;
  if (held_) pointerUp(position_);
  for (size_t k = 0; k < keys_.size(); ++k)
    if (keys_.test(k)) keyUp(Key(k));
  for (size_t b = 0; b < pad_.size(); ++b)
    if (pad_.test(b)) padButtonUp(PadButton(b));
  for (float& a : axes_) a = 0;
}

void Input::padButtonDown(PadButton b) {
  if (b >= PadButton::Count || pad_.test(size_t(b))) return;
  pad_.set(size_t(b));
  padDown_.set(size_t(b));
  // A press already held by the mouse stays the mouse's; A is then just a button.
  if (b == PadButton::A && cursorShown_ && !held_) {
    pointerDown(cursor_);
    padFinger_ = true;
  }
}

void Input::padButtonUp(PadButton b) {
  if (b >= PadButton::Count) return;
  pad_.reset(size_t(b));
  if (b == PadButton::A && padFinger_) {
    padFinger_ = false;
    pointerUp(cursor_);
  }
}

void Input::setPadAxis(PadAxis a, float value) {
  if (a < PadAxis::Count) axes_[size_t(a)] = std::clamp(value, -1.0f, 1.0f);
}

void Input::setPadCursor(glm::vec2 position) {
  cursor_ = position;
  cursorShown_ = true;
  if (padFinger_) pointerMove(position);
}

void Input::hidePadCursor() {
  cursorShown_ = false;
  // Hiding the cursor in mid-press lifts the finger at its last place, so the press cannot outlive
  // the cursor.
  if (padFinger_) {
    padFinger_ = false;
    pointerUp(cursor_);
  }
}

void Input::loseFocus() {
  releaseAll();
  focusLost_ = true;
}

}  // namespace lh
