#pragma once

#include <functional>

#include "platform/async/RunLoop.h"
#include "platform/async/TimerHandle.h"
#include "platform/core/Date.h"

namespace bramblet {

// Runs a callback once the wall clock has reached a moment. The run loop's timers count
// monotonic time, which stops while the machine sleeps and ignores clock changes, so the
// timer wakes at most a minute apart and asks the wall clock each time: never early, and at
// most a minute late after a sleep or a clock set forward. Main thread only; destroying the
// object (also from inside the callback) stops it.
class WallClockTimer {
 public:
  static constexpr double longestWait = 60;  // seconds between looks at the wall clock

  WallClockTimer(RunLoop& loop, Clock clock, Date moment, std::function<void()> fire);
  WallClockTimer(const WallClockTimer&) = delete;
  WallClockTimer& operator=(const WallClockTimer&) = delete;

  Date moment() const { return moment_; }

 private:
  void wait();
  void check();

  RunLoop& loop_;
  Clock clock_;
  Date moment_;
  std::function<void()> fire_;
  TimerHandle timer_;
};

}  // namespace bramblet
