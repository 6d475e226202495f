#pragma once
// Multicast: a list of listeners told together, the game's notifications (a unit's death,
// a change of energy, a hit landing). A listener may be added with an owner, so that the
// owner can later take back its own listeners without touching anyone else's.
//
// Telling the listeners allocates nothing (hits and kills happen every frame of a battle).
// A listener may add or remove listeners, or clear the list, while it is being told:
// listeners added meanwhile are told from the next call on; removed ones are not told again.

#include <cstddef>
#include <deque>
#include <functional>
#include <utility>

namespace lh {

template <class... Args>
class Multicast {
 public:
  using Listener = std::function<void(Args...)>;

  // `owner` is only a key for remove(); nullptr for listeners nobody takes back.
  void add(Listener listener, const void* owner = nullptr) {
    if (!listener) return;
    entries_.push_back({std::move(listener), owner, false});
    ++live_;
  }
  // Drops every listener added with `owner`.
  void remove(const void* owner) {
    for (Entry& e : entries_)
      if (!e.removed && e.owner == owner) drop(e);
    compact();
  }
  void clear() {
    for (Entry& e : entries_)
      if (!e.removed) drop(e);
    compact();
  }
  bool empty() const { return live_ == 0; }
  size_t size() const { return live_; }

  // Tells every listener, in the order they were added.
  void invoke(Args... args) {
    const size_t count = entries_.size();  // a deque keeps its elements in place as it grows
    ++depth_;
    for (size_t i = 0; i < count; ++i) {
      Entry& e = entries_[i];
      if (!e.removed) e.listener(args...);
    }
    --depth_;
    compact();
  }

 private:
  struct Entry {
    Listener listener;
    const void* owner;
    bool removed;
  };
  void drop(Entry& e) {
    e.removed = true;
    --live_;
  }
  // Removed entries are erased only when no call is telling them.
  void compact() {
    if (depth_ == 0 && live_ != entries_.size()) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  }

  std::deque<Entry> entries_;
  size_t live_ = 0;  // entries not removed
  int depth_ = 0;    // calls of invoke() under way (a listener may set off the same notification)
};

}  // namespace lh
