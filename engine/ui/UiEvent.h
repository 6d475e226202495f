#pragma once
// UiEvent: a list of listeners called together (a button's click, a slider's value change).
// Listeners are per-life state: they are not copied with a template and not loaded from
// content; code adds them at set-up. A listener may add or remove listeners, or destroy the
// widget, while the event runs: the call goes to the listeners present when it began.

#include <functional>
#include <utility>
#include <vector>

namespace lh {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for remove().
  int add(Listener fn) {
    listeners_.push_back({++lastId_, std::move(fn)});
    return lastId_;
  }
  void remove(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void removeAll() { listeners_.clear(); }
  bool empty() const { return listeners_.empty(); }
  size_t size() const { return listeners_.size(); }

  void invoke(Args... args) const {
    if (listeners_.empty()) return;
    auto copy = listeners_;
    for (auto& e : copy)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int lastId_ = 0;
};

}  // namespace lh
