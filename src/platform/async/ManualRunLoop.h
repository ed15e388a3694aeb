#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/async/RunLoop.h"
#include "platform/async/Task.h"

namespace bramblet {

// A run loop for tests: nothing happens until the test turns it. Time is virtual and starts at 0.
//   loop.runUntilIdle();   // runs posted work (and the work it posts) in FIFO order
//   loop.advance(180);     // moves time forward, firing due timers in time order
class ManualRunLoop final : public RunLoop {
 public:
  ManualRunLoop();
  ~ManualRunLoop() override;
  ManualRunLoop(const ManualRunLoop&) = delete;
  ManualRunLoop& operator=(const ManualRunLoop&) = delete;

  void post(std::function<void()> fn) override;
  TimerHandle schedule(double intervalSeconds, bool repeating, std::function<void()> fn) override;
  double now() const override;

  // Runs posted work until none is left; time does not move. Returns how many ran.
  std::size_t runUntilIdle();
  // Moves time forward by `seconds`: each due timer fires at its own time, earliest first
  // (ties in the order scheduled), and the work it posts runs before the next timer.
  void advance(double seconds);
  // For tests of real worker threads: runs posted work, waiting on the wall clock for more,
  // until done() holds or the timeout passes. Returns done().
  bool runUntil(const std::function<bool()>& done,
                std::chrono::milliseconds wallTimeout = std::chrono::milliseconds(2000));
  // Timers that may still fire.
  std::size_t activeTimerCount() const;

 private:
  struct Timer {
    std::shared_ptr<TimerHandle::State> state;
    double due;
    double interval;
    bool repeating;
    std::uint64_t order;
    std::function<void()> fn;
  };

  std::optional<std::function<void()>> takePosted();
  std::shared_ptr<Timer> takeDueTimer(double until);
  void pruneTimers() const;

  mutable std::mutex mutex_;  // guards queue_: posts may come from any thread
  std::condition_variable posted_;
  std::deque<std::function<void()>> queue_;
  mutable std::vector<std::shared_ptr<Timer>> timers_;  // main thread only
  double now_ = 0;
  std::uint64_t nextOrder_ = 0;
};

// Test helper: starts the task on the loop, runs the loop until idle and returns the task's
// value or rethrows its error. Throws std::logic_error when the task is still suspended then.
template <class T>
T runTask(ManualRunLoop& loop, Task<T> task);

}  // namespace bramblet

#include "platform/async/ManualRunLoop.inl"
