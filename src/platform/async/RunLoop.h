#pragma once

#include <functional>

#include "platform/async/TimerHandle.h"

namespace bramblet {

// The main thread's run loop. The application uses the Qt event loop behind this interface;
// tests use ManualRunLoop with virtual time.
//
// An implementation's schedule() makes a TimerHandle::State, keeps it beside its native timer,
// skips a firing when `finished` is set, sets `finished` after a one-shot timer fired, and may
// put the native timer's stop into `onCancel` (called once, on the main thread).
class RunLoop {
 public:
  virtual ~RunLoop() = default;

  // Runs fn on a later turn of the main thread, in the order posted. Thread-safe: worker
  // threads hand their results back this way. The loop must outlive everyone who posts to it.
  virtual void post(std::function<void()> fn) = 0;

  // Calls fn on the main thread after `intervalSeconds`, and again every `intervalSeconds` if
  // `repeating` (a repeating interval must be > 0). Main thread only.
  virtual TimerHandle schedule(double intervalSeconds, bool repeating,
                               std::function<void()> fn) = 0;

  // Seconds on a monotonic clock (virtual in tests).
  virtual double now() const = 0;
};

}  // namespace bramblet
