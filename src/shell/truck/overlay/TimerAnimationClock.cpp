#include "shell/truck/overlay/TimerAnimationClock.h"

namespace bramblet {

void TimerAnimationClock::start(std::function<void()> tick) {
  stop();
  timer_ = loop_.schedule(interval_, true, std::move(tick));
}

void TimerAnimationClock::stop() { timer_.invalidate(); }

}  // namespace bramblet
