#pragma once

#include "platform/async/RunLoop.h"
#include "shell/truck/overlay/AnimationClock.h"

namespace bramblet {

// A repeating timer on the main run loop (the loop must outlive the clock). Starting again
// replaces the running timer.
class TimerAnimationClock : public AnimationClock {
 public:
  TimerAnimationClock(RunLoop& loop, double interval) : loop_(loop), interval_(interval) {}
  ~TimerAnimationClock() override { stop(); }

  void start(std::function<void()> tick) override;
  void stop() override;
  bool isRunning() const override { return timer_.isValid(); }

 private:
  RunLoop& loop_;
  double interval_;
  TimerHandle timer_;
};

}  // namespace bramblet
