/*
 * Runs a countdown from Present() through update() to Finish(), the one place where the card is
 * hidden and the callback run, whether time ran out or the card was closed or replaced.
 */
#include "game/services/AdCard.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"

#include <cmath>

namespace lh {

LH_DEFINE_COMPONENT(AdCard)

void AdCard::Present(float seconds, std::function<void(bool)> finished) {
  if (presenting_) Finish(false);  // a card still up never hands its reward to the next one
  finished_ = std::move(finished);
  remaining_ = seconds > 0 ? seconds : 0;
  presenting_ = true;
  // No countdown value is negative, so the labels are written anew even when the length is
  // unchanged.
  shownSeconds_ = -1;
  gameObject().setActive(true);
  ShowRemaining();
  if (remaining_ <= 0) Finish(true);
}

void AdCard::Close() {
  if (presenting_) Finish(false);
}

void AdCard::update() {
  if (!presenting_) return;
  remaining_ = std::max(0.0f, remaining_ - time().unscaledDeltaTime);
  ShowRemaining();
  if (remaining_ <= 0) Finish(true);
}

void AdCard::ShowRemaining() {
  // Rounded up, so 0.3 s left still reads 1 and 0 appears only at the end.
  const int whole = static_cast<int>(std::ceil(remaining_));
  if (whole == shownSeconds_) return;
  shownSeconds_ = whole;
  if (Text* t = countdown.get()) t->setText(whole > 0 ? "Reward in " + std::to_string(whole) : "Reward earned!");
  if (Text* t = closeLabel.get()) t->setText(whole > 0 ? "Skip (no reward)" : "Close");
}

void AdCard::Finish(bool watched) {
  presenting_ = false;
  // Emptied before the call, so the callback may present the card again.
  auto done = std::move(finished_);
  finished_ = nullptr;
  gameObject().setActive(false);
  if (done) done(watched);
}

}  // namespace lh
