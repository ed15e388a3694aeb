#pragma once

#include <memory>

#include "platform/async/RunLoop.h"

class QObject;

namespace bramblet {

// The main run loop on Qt's event loop: posted work runs as queued calls in the order posted,
// timers are QTimers of the main thread (they keep firing in the nested loops of open menus and
// drags), and now() reads the monotonic clock. Create it on the main thread, with the
// application object, and keep it for as long as anyone may post to it.
class QtRunLoop final : public RunLoop {
 public:
  QtRunLoop();
  ~QtRunLoop() override;
  QtRunLoop(const QtRunLoop&) = delete;
  QtRunLoop& operator=(const QtRunLoop&) = delete;

  void post(std::function<void()> fn) override;
  TimerHandle schedule(double intervalSeconds, bool repeating, std::function<void()> fn) override;
  double now() const override;

 private:
  std::unique_ptr<QObject> context_;  // lives on the main thread; owns the timers
};

}  // namespace bramblet
