#pragma once
// Input: the player's pointer and keys as of this frame. The mouse stands for a finger:
// one pointer that goes down, moves (dragging while down) and comes up. Positions are in
// drawable pixels with the origin at the bottom-left corner, the same as Camera's screen
// points, so a tap can be turned into a ray with camera.screenPointToRay(position).
//
// The window loop feeds it before each world frame (beginFrame, then the events); tests
// and bots feed it the same way.

#include "engine/core/World.h"

#include <glm/glm.hpp>

#include <bitset>
#include <string_view>
#include <vector>

namespace lh {

enum class Key {
  Unknown, Escape, Space, Enter, Backspace, Tab, Left, Right, Up, Down,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Minus, Equals, Shift, Control, Alt,
  Count
};

// A key's name as settings files write it ("A", "7", "F12", "Space", "Escape"), and back;
// keyNamed gives Key::Unknown for a name no key has.
const char* keyName(Key key);
Key keyNamed(std::string_view name);

// A game pad's buttons (SDL's game controller names them the same way for every pad).
enum class PadButton { A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, Up, Down, Left, Right, Count };
// Its sticks (-1..1, y positive downwards) and triggers (0..1).
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

struct PointerInput {
  enum class Kind { Down, Move, Up };
  Kind kind;
  glm::vec2 position;  // pixels, bottom-left origin
};

class Input : public WorldSystem {
 public:
  float dragThreshold = 10;  // pixels a held pointer must travel before it counts as a drag

  // Starts a frame: what happened last frame is forgotten, what is held stays held.
  void beginFrame();
  void pointerDown(glm::vec2 position);
  void pointerMove(glm::vec2 position);
  void pointerUp(glm::vec2 position);
  void keyDown(Key key);
  void keyUp(Key key);
  // Forgets everything held.
  void releaseAll();
  // The window lost the keyboard focus (the player switched away): everything held is let go,
  // and focusLost() tells it for this frame.
  void loseFocus();
  bool focusLost() const { return focusLost_; }

  bool pointerHeld() const { return held_; }
  bool pointerPressed() const { return pressed_; }    // went down this frame
  bool pointerReleased() const { return released_; }  // came up this frame
  glm::vec2 pointerPosition() const { return position_; }
  glm::vec2 pointerDelta() const { return position_ - frameStart_; }  // moved this frame
  glm::vec2 pressPosition() const { return pressAt_; }
  // Held and moved beyond dragThreshold since going down (stays true until released).
  bool dragging() const { return dragging_; }
  // A press and release this frame or across frames without becoming a drag.
  bool tapped() const { return tapped_; }
  const std::vector<PointerInput>& events() const { return events_; }

  // Game pads (all plugged in count as one).
  void padButtonDown(PadButton button);
  void padButtonUp(PadButton button);
  void setPadAxis(PadAxis axis, float value);
  bool padHeld(PadButton b) const { return pad_.test(size_t(b)); }
  bool padPressed(PadButton b) const { return padDown_.test(size_t(b)); }
  float padAxis(PadAxis a) const { return axes_[size_t(a)]; }
  // The pad's finger: while the game shows a cursor (a point in pixels, bottom-left origin),
  // the pad's A button is a finger at it (down, dragged along as the cursor moves, up).
  void setPadCursor(glm::vec2 position);
  void hidePadCursor();
  bool padCursorShown() const { return cursorShown_; }
  glm::vec2 padCursor() const { return cursor_; }

  bool keyHeld(Key k) const { return keys_.test(size_t(k)); }
  bool keyPressed(Key k) const { return down_.test(size_t(k)); }
  bool keyReleased(Key k) const { return up_.test(size_t(k)); }

  static Input& of(World& world) { return world.system<Input>(); }

 private:
  bool focusLost_ = false;
  std::bitset<size_t(PadButton::Count)> pad_, padDown_;
  float axes_[size_t(PadAxis::Count)] = {};
  glm::vec2 cursor_{0};
  bool cursorShown_ = false, padFinger_ = false;  // the pad's A holds the pointer
  bool held_ = false, pressed_ = false, released_ = false, dragging_ = false, tapped_ = false;
  glm::vec2 position_{0}, frameStart_{0}, pressAt_{0};
  std::vector<PointerInput> events_;
  std::bitset<size_t(Key::Count)> keys_, down_, up_;
};

}  // namespace lh
