#include "engine/core/Routine.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <exception>
#include <new>

namespace lh {
namespace {

constexpr double kWakeSlack = 1e-5;  // seconds

// Size-class free lists for coroutine frames: frames of a game are few distinct sizes,
// reused over and over by pooled objects. An empty list is refilled with a block of frames at
// once, half as many as the class has so far: a battle whose crowd grows past its busiest
// moment yet allocates a few times in all, not at every routine that starts.
constexpr size_t kClassBytes = 64;
constexpr size_t kClasses = 32;  // frames up to 2 KiB are recycled
constexpr size_t kFirstBlock = 16;  // frames

struct FrameFreeLists {
  std::array<std::vector<void*>, kClasses> lists;
  std::array<size_t, kClasses> made{};  // frames of each class so far
  std::vector<void*> blocks;
  ~FrameFreeLists() {
    for (void* b : blocks) ::operator delete(b);
  }
  void refill(size_t cls) {
    const size_t count = std::max(kFirstBlock, made[cls] / 2);
    auto* block = static_cast<std::byte*>(::operator new(count * cls * kClassBytes));
    blocks.push_back(block);
    made[cls] += count;
    std::vector<void*>& list = lists[cls];
    list.reserve(made[cls]);  // every frame of the class can come back at once
    for (size_t i = count; i-- > 0;) list.push_back(block + i * cls * kClassBytes);
  }
};

FrameFreeLists& freeLists() {
  static FrameFreeLists f;
  return f;
}

}  // namespace

void* Routine::promise_type::operator new(size_t size) {
  size_t cls = (size + kClassBytes - 1) / kClassBytes;
  if (cls < kClasses) {
    FrameFreeLists& f = freeLists();
    auto& list = f.lists[cls];
    if (list.empty()) f.refill(cls);
    void* p = list.back();
    list.pop_back();
    return p;
  }
  return ::operator new(size);
}

void Routine::promise_type::operator delete(void* p, size_t size) {
  size_t cls = (size + kClassBytes - 1) / kClassBytes;
  if (cls < kClasses) {
    freeLists().lists[cls].push_back(p);
    return;
  }
  ::operator delete(p);
}

void Routine::promise_type::unhandled_exception() {
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    log::error("A routine stopped on an error: {}", e.what());
  } catch (...) {
    log::error("A routine stopped on an unknown error");
  }
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  if (auto c = h.promise().continuation) return c;  // back to the routine that awaited us
  return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = nullptr;
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

namespace detail {
void suspendOn(RoutineState* state, std::coroutine_handle<> h, RoutineWait wait, double wakeAfter) {
  RoutineScheduler& s = *state->scheduler;
  state->resumeAt = h;
  state->wait = wait;
  state->suspendedInPhase = s.phase_;
  if (wait == RoutineWait::Seconds) state->wakeAt = s.clock_.time + wakeAfter;
  if (wait == RoutineWait::RealSeconds) state->wakeAt = s.clock_.unscaledTime + wakeAfter;
}
}  // namespace detail

// --- scheduler -----------------------------------------------------------------------------

RoutineScheduler::~RoutineScheduler() { stopAll(); }

RoutineHandle RoutineScheduler::start(Routine routine, EntityId owner) {
  Routine::Handle h = routine.release();
  if (!h) return {};
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    if (states_.empty()) states_.emplace_back();  // index 0 stays unused
    index = static_cast<uint32_t>(states_.size());
    states_.emplace_back();
  }
  RoutineState& st = states_[index];
  st.scheduler = this;
  st.top = h;
  st.resumeAt = h;
  st.owner = owner;
  linkToOwner(index);
  st.wait = RoutineWait::None;
  st.live = true;
  st.stopRequested = false;
  h.promise().state = &st;
  ++liveCount_;
  RoutineHandle handle{index, st.generation};
  order_.push_back(handle);
  resume(index);
  return handle;
}

void RoutineScheduler::resume(uint32_t index) {
  RoutineState& st = states_[index];
  st.wait = RoutineWait::None;
  st.until = nullptr;
  st.running = true;
  st.resumeAt.resume();
  st.running = false;
  if (st.top.done() || st.stopRequested) finish(index);
}

void RoutineScheduler::finish(uint32_t index) {
  RoutineState& st = states_[index];
  if (!st.live) return;
  if (st.running) {  // a routine that stops itself ends when it next suspends
    st.stopRequested = true;
    return;
  }
  std::coroutine_handle<> top = st.top;
  unlinkFromOwner(index);
  st.live = false;
  st.top = nullptr;
  st.resumeAt = nullptr;
  st.until = nullptr;
  st.wait = RoutineWait::None;
  ++st.generation;
  free_.push_back(index);
  --liveCount_;
  top.destroy();  // destroys awaited inner routines with it
}

RoutineState* RoutineScheduler::lookup(RoutineHandle handle) {
  if (handle.isNull() || handle.index >= states_.size()) return nullptr;
  RoutineState& st = states_[handle.index];
  return st.live && st.generation == handle.generation ? &st : nullptr;
}

void RoutineScheduler::stop(RoutineHandle handle) {
  if (lookup(handle)) finish(handle.index);
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
  return const_cast<RoutineScheduler*>(this)->lookup(handle) != nullptr;
}

void RoutineScheduler::linkToOwner(uint32_t index) {
  RoutineState& st = states_[index];
  st.ownerPrev = st.ownerNext = 0;
  if (st.owner.isNull()) return;
  if (ownerHead_.size() <= st.owner.index) ownerHead_.resize(st.owner.index + 1, 0);
  uint32_t& head = ownerHead_[st.owner.index];
  st.ownerNext = head;
  if (head) states_[head].ownerPrev = index;
  head = index;
}

void RoutineScheduler::unlinkFromOwner(uint32_t index) {
  RoutineState& st = states_[index];
  if (st.owner.isNull()) return;
  if (st.ownerPrev) {
    states_[st.ownerPrev].ownerNext = st.ownerNext;
  } else {
    ownerHead_[st.owner.index] = st.ownerNext;
  }
  if (st.ownerNext) states_[st.ownerNext].ownerPrev = st.ownerPrev;
  st.ownerPrev = st.ownerNext = 0;
}

void RoutineScheduler::stopOwnedBy(EntityId owner) {
  if (owner.isNull() || owner.index >= ownerHead_.size()) return;
  // Ending a routine destroys its frames, whose destructors may stop other routines: the list
  // is walked afresh from its head after each one ended. A routine that is running now only
  // notes the stop (it ends when it next waits) and stays listed until then.
  for (;;) {
    uint32_t i = ownerHead_[owner.index];
    while (i && (states_[i].owner != owner || states_[i].stopRequested)) i = states_[i].ownerNext;
    if (!i) return;
    finish(i);
  }
}

void RoutineScheduler::stopAll() {
  for (uint32_t i = 1; i < states_.size(); ++i)
    if (states_[i].live) finish(i);
}

void RoutineScheduler::pruneOrder() {
  size_t kept = 0;
  for (const RoutineHandle& h : order_)
    if (states_[h.index].live && states_[h.index].generation == h.generation) order_[kept++] = h;
  order_.resize(kept);
}

void RoutineScheduler::runPhysicsStep() {
  const uint64_t phase = ++phase_;
  pruneOrder();
  // Routines started from here on are appended and already waited in this phase.
  const size_t n = order_.size();
  for (size_t k = 0; k < n; ++k) {
    const uint32_t i = order_[k].index;
    RoutineState& st = states_[i];
    if (st.generation != order_[k].generation) continue;  // ended by one resumed before it
    if (st.live && !st.running && st.wait == RoutineWait::PhysicsStep && st.suspendedInPhase < phase)
      resume(i);
  }
}

void RoutineScheduler::runFrame() {
  const uint64_t phase = ++phase_;
  pruneOrder();
  const size_t n = order_.size();
  for (size_t k = 0; k < n; ++k) {
    const uint32_t i = order_[k].index;
    RoutineState& st = states_[i];
    if (st.generation != order_[k].generation) continue;
    if (!st.live || st.running || st.suspendedInPhase >= phase) continue;
    bool ready = false;
    switch (st.wait) {
      case RoutineWait::Frame: ready = true; break;
      // Frame times are floats: a wait that ends within kWakeSlack of now is due, or a 0.1 s
      // wait at 50 frames a second would round up to six frames.
      case RoutineWait::Seconds: ready = clock_.time >= st.wakeAt - kWakeSlack; break;
      case RoutineWait::RealSeconds: ready = clock_.unscaledTime >= st.wakeAt - kWakeSlack; break;
      case RoutineWait::Until: ready = st.until && st.until(); break;
      default: break;
    }
    if (ready) resume(i);
  }
}

}  // namespace lh
