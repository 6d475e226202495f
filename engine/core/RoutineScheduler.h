#pragma once
// RoutineScheduler: runs the timed routines of one world. The world calls it at the two
// places of the frame where routines continue: after each physics step and after Update.
// Routines due in the same phase continue in the order they were started, never in the order
// of the slots they happen to hold: slots are reused, so that order would hang on every
// routine that ever ran (a menu's animations, a shop visit) and a battle would play otherwise
// after them.

#include "engine/core/Routine.h"

#include <deque>
#include <functional>
#include <vector>

namespace lh {

class Clock;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine until its first wait; `owner` (a component) stops it when it goes away.
  RoutineHandle start(Routine routine, EntityId owner = {});
  void stop(RoutineHandle handle);
  void stopOwnedBy(EntityId owner);
  void stopAll();
  bool isRunning(RoutineHandle handle) const;
  size_t count() const { return liveCount_; }

  // Frame phases.
  void runPhysicsStep();  // routines waiting for the next physics step
  void runFrame();        // next-frame, seconds, real-seconds and condition waits

  const Clock& clock() const { return clock_; }

 private:
  friend void detail::suspendOn(RoutineState*, std::coroutine_handle<>, RoutineWait, double);
  void resume(uint32_t index);
  void finish(uint32_t index);
  RoutineState* lookup(RoutineHandle handle);
  void linkToOwner(uint32_t index);
  void unlinkFromOwner(uint32_t index);
  // Drops the routines that ended from `order_`, keeping the others in their order.
  void pruneOrder();

  const Clock& clock_;
  std::deque<RoutineState> states_;  // index 0 unused; addresses stay put
  std::vector<uint32_t> free_;
  std::vector<RoutineHandle> order_;  // the routines in the order they started; ended ones until pruned
  // Per owner's registry slot, the first of the routines it owns (a list through the states),
  // so that a component going away stops its routines without a look at everybody's.
  std::vector<uint32_t> ownerHead_;
  uint64_t phase_ = 1;
  size_t liveCount_ = 0;
};

}  // namespace lh
