/*
 * Stores posted calls with a due time and runs the due ones in order.
 */
#include "engine/services/ServiceQueue.h"

#include <algorithm>

namespace lh {

void ServiceQueue::post(std::function<void()> fn, double delay) {
  calls_.push_back({now_ + std::max(0.0, delay), ++posted_, std::move(fn)});
}

void ServiceQueue::run(double now) {
  now_ = std::max(now_, now);
  // Moved out before running, because a call may post() and so change calls_ during the loop.
  std::vector<Call> due;
  for (auto it = calls_.begin(); it != calls_.end();) {
    if (it->due <= now_) {
      due.push_back(std::move(*it));
      it = calls_.erase(it);
    } else {
      ++it;
    }
  }
  // The order number breaks ties, as std::sort is not stable.
  std::sort(due.begin(), due.end(),
            [](const Call& a, const Call& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (auto& c : due)
    if (c.fn) c.fn();
}

}  // namespace lh
