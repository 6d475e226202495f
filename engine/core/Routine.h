#pragma once
// Timed routines: C++20 coroutines that wait frames, scaled or real seconds, physics steps or
// a condition. A routine started by a component belongs to it and stops when the component
// is disabled, its object is deactivated or destroyed.
//
//   Routine Blink(float every) {            // values go in as parameters: lambda captures
//     for (;;) {                            // dangle after the first suspension
//       co_await Seconds(every);
//       toggle();
//     }
//   }
//   startRoutine(Blink(0.5f));
//
// A routine may co_await another Routine: the inner one runs to its end first.

#include "engine/core/Entity.h"

#include <coroutine>
#include <cstdint>
#include <functional>

namespace lh {

class RoutineScheduler;
struct RoutineState;

enum class RoutineWait : uint8_t { None, Frame, Seconds, RealSeconds, PhysicsStep, Until };

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineState* state = nullptr;              // the running chain this frame belongs to
    std::coroutine_handle<> continuation;       // the routine that awaits this one, if any

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // Coroutine frames come from a free list so routines in a steady battle allocate nothing.
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
  Routine& operator=(Routine&& o) noexcept;
  ~Routine();

  // co_await on another routine runs it inside this one.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
      child.promise().state = parent.promise().state;
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() const noexcept {}
  };
  Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

  Handle release() {
    Handle h = handle_;
    handle_ = nullptr;
    return h;
  }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

// Stops a routine; empty once the routine has ended.
struct RoutineHandle {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool isNull() const { return index == 0; }
};

struct RoutineState {
  RoutineScheduler* scheduler = nullptr;
  std::coroutine_handle<> top;       // the outermost frame, owned by the scheduler
  std::coroutine_handle<> resumeAt;  // the innermost suspended frame
  EntityId owner;                    // the component that started it, or none
  uint32_t ownerPrev = 0, ownerNext = 0;  // the owner's other routines (state indices, 0 = none)
  RoutineWait wait = RoutineWait::None;
  double wakeAt = 0;                 // for Seconds (scaled) and RealSeconds (unscaled)
  std::function<bool()> until;       // for Until
  uint64_t suspendedInPhase = 0;     // a wait is only answered in a later phase
  uint32_t generation = 1;
  bool live = false;
  bool running = false;
  bool stopRequested = false;
};

namespace detail {
void suspendOn(RoutineState* state, std::coroutine_handle<> h, RoutineWait wait, double wakeAfter);
}  // namespace detail

// --- what a routine can wait for -----------------------------------------------------------

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    detail::suspendOn(h.promise().state, h, RoutineWait::Frame, 0);
  }
  void await_resume() const noexcept {}
};

struct NextPhysicsStep {
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    detail::suspendOn(h.promise().state, h, RoutineWait::PhysicsStep, 0);
  }
  void await_resume() const noexcept {}
};

// Scaled seconds: stretched by the time scale, frozen while it is 0.
struct Seconds {
  float seconds;
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    detail::suspendOn(h.promise().state, h, RoutineWait::Seconds, seconds);
  }
  void await_resume() const noexcept {}
};

// Real seconds: menus, end-of-battle delays and countdowns that ignore the time scale.
struct RealSeconds {
  float seconds;
  explicit RealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    detail::suspendOn(h.promise().state, h, RoutineWait::RealSeconds, seconds);
  }
  void await_resume() const noexcept {}
};

// Waits until the condition holds; it is checked once a frame. No wait if it holds already.
struct Until {
  std::function<bool()> condition;
  explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return condition(); }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h);
  void await_resume() const noexcept {}
};

template <class P>
void Until::await_suspend(std::coroutine_handle<P> h) {
  h.promise().state->until = std::move(condition);
  detail::suspendOn(h.promise().state, h, RoutineWait::Until, 0);
}

}  // namespace lh
