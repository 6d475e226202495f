#pragma once
// ServiceQueue: the main-thread hand-over of the outside services. A service answers by
// posting a call, optionally after some real seconds; the frame loop runs the calls that are
// due once a frame, so completions never arrive in the middle of the caller's own code.

#include <cstdint>
#include <functional>
#include <vector>

namespace lh {

class ServiceQueue {
 public:
  // Runs `fn` at the first run() at or after `delay` real seconds from the last run() time.
  void post(std::function<void()> fn, double delay = 0);
  // Runs every call due at `now` (real seconds), in the order they fall due; calls posted
  // while running wait for the next run().
  void run(double now);
  size_t pending() const { return calls_.size(); }
  double now() const { return now_; }

 private:
  struct Call {
    double due;
    uint64_t order;
    std::function<void()> fn;
  };
  std::vector<Call> calls_;
  double now_ = 0;      // real seconds of the last run()
  uint64_t posted_ = 0;
};

}  // namespace lh
