#pragma once
// RewardedEvent: what a rewarded-advertisement request runs when the advertisement closes: a
// list of listeners invoked together. A request may give none (an absent event).

#include <functional>
#include <utility>
#include <vector>

namespace lh {

class RewardedEvent {
 public:
  RewardedEvent() = default;
  explicit RewardedEvent(std::function<void()> listener) { AddListener(std::move(listener)); }

  void AddListener(std::function<void()> listener) {
    if (listener) listeners_.push_back(std::move(listener));
  }
  // Calls the listeners present when it began, in the order they were added.
  void Invoke() const {
    auto copy = listeners_;
    for (auto& l : copy) l();
  }
  size_t size() const { return listeners_.size(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

}  // namespace lh
