/*
 * Measures frame times and shows them as a line of text and a graph of the slowest frames, with
 * the number of units beside them. update records each frame into two rings even while the panel
 * is hidden, so the graph has its past ready when it opens; only the drawing in refresh waits
 * until it is shown. frames_ holds single frames for the averages, and slowest_ holds one peak for
 * each bar's stretch of time.
 */
#include "game/startup/FrameRateDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/UnitManager.h"
#include "game/startup/KeyBindings.h"
#include "game/startup/OverlayCanvas.h"

#include <fmt/format.h>

#include <algorithm>

namespace lh {

namespace {
constexpr glm::vec2 kPanelSize{240, 96};
constexpr float kGraphHeight = 44;  // canvas units
}  // namespace

void FrameRateDisplay::awake() {
  Image* body = OverlayCanvas::panel(gameObject(), "FrameRate", {0, 1}, {6, -6}, kPanelSize, {0, 0, 0, 0.6f});
  body->raycastTarget = false;  // taps pass through to the game beneath
  GameObject& b = body->gameObject();
  body_ = Ref<GameObject>(&b);
  Image* line = OverlayCanvas::panel(b, "FrameRateText", {0.5f, 1}, {0, -4}, {kPanelSize.x - 12, 36}, {0, 0, 0, 0});
  line->raycastTarget = false;
  Text* t = OverlayCanvas::label(line->gameObject(), "", 20);
  t->alignment = TextAnchor::MiddleLeft;
  text_ = Ref<Text>(t);
  // A margin of 6 on either side leaves 228 of the 240 units for the bars to share.
  const float barWidth = (kPanelSize.x - 12) / static_cast<float>(kBars);
  for (int i = 0; i < kBars; ++i) {
    // Bars stand on the bottom edge with no height; refresh gives them one.
    Image* bar = OverlayCanvas::panel(b, "Bar", {0, 0}, {6 + barWidth * static_cast<float>(i), 6}, {barWidth, 0},
                                      {0.4f, 0.9f, 0.4f, 1});
    bar->raycastTarget = false;
    bar->cornerRadius = 0;
    bars_[i] = Ref<Image>(bar);
  }
  b.setActive(false);
}

bool FrameRateDisplay::shown() const {
  GameObject* b = body_.get();
  return b && b->activeSelf();
}

void FrameRateDisplay::update() {
  // Unscaled time, or a changed game speed would distort the figures.
  record(time().unscaledDeltaTime);
  if (KeyBindings::of(world()).pressed(Input::of(world()), DesktopAction::FrameRate))
    if (GameObject* b = body_.get()) b->setActive(!b->activeSelf());
  if (shown()) refresh();
}

void FrameRateDisplay::record(float seconds) {
  // nextFrame_ is the slot to write next, so the newest frame is the one before it, and a full
  // ring loses its oldest.
  frames_[nextFrame_] = seconds;
  nextFrame_ = (nextFrame_ + 1) % static_cast<int>(frames_.size());
  frameCount_ = std::min(frameCount_ + 1, static_cast<int>(frames_.size()));
  // A full bar is closed when the next frame arrives. One frame longer than kBarSeconds therefore
  // stays whole in a single bar.
  if (barFilled_ >= kBarSeconds) {
    newestBar_ = (newestBar_ + 1) % kBars;
    // The slot still holds the peak of a lap ago, which the max below would keep.
    slowest_[newestBar_] = 0;
    barFilled_ = 0;
  }
  slowest_[newestBar_] = std::max(slowest_[newestBar_], seconds);
  barFilled_ += seconds;
}

float FrameRateDisplay::barShare(int i) const {
  // The slot after the newest is the oldest, so i = 0 is the oldest bar, at the left, and i =
  // kBars - 1 the newest.
  const float ms = slowest_[(newestBar_ + 1 + i) % kBars] * 1000.0f;
  return std::clamp(ms / kGraphTopMs, 0.0f, 1.0f);
}

void FrameRateDisplay::refresh() {
  // The newest frames that fill the last second.
  float spent = 0;
  int counted = 0;
  for (int k = 1; k <= frameCount_ && spent < kAverageSeconds; ++k, ++counted) {
    // Adding the size keeps the index from going negative: nextFrame_ 0 and k 1 give the last
    // slot.
    const int at = (nextFrame_ - k + static_cast<int>(frames_.size())) % static_cast<int>(frames_.size());
    spent += frames_[at];
  }
  // The frame that crosses the limit is counted too. For a limit of one second and frames of 0.3,
  // four make 1.2 seconds: 3.3 fps and 300 ms.
  const float fps = spent > 0 ? static_cast<float>(counted) / spent : 0;
  const float ms = counted > 0 ? spent * 1000.0f / static_cast<float>(counted) : 0;
  size_t units = 0;
  if (UnitManager* manager = UnitManager::Instance()) {
    // Refs whose unit is gone are skipped, so the lists' sizes would not do.
    for (const Ref<Unit>& u : manager->players()) units += u ? 1 : 0;
    for (const Ref<Unit>& u : manager->enemies()) units += u ? 1 : 0;
  }
  readout_ = fmt::format("{:.0f} fps  {:.1f} ms  {} units", fps, ms, units);
  if (Text* t = text_.get()) t->setText(readout_);
  for (int i = 0; i < kBars; ++i) {
    Image* bar = bars_[i].get();
    if (!bar) continue;
    const float share = barShare(i);
    // At least one unit high, so that a bar without time still shows as a thin line.
    bar->gameObject().getComponent<RectTransform>()->sizeDelta.y = std::max(1.0f, share * kGraphHeight);
    // Green within a 60 Hz frame, amber to 30 Hz, red beyond.
    const float ms = share * kGraphTopMs;
    // The limits lie just above 16.7 and 33.3 ms, so a steady 60 or 30 Hz does not flicker between
    // colours.
    bar->colour = ms <= 17.5f ? glm::vec4(0.4f, 0.9f, 0.4f, 1)
                              : ms <= 34.0f ? glm::vec4(0.95f, 0.75f, 0.2f, 1) : glm::vec4(0.95f, 0.3f, 0.25f, 1);
  }
}

}  // namespace lh
