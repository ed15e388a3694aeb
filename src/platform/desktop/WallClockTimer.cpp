#include "platform/desktop/WallClockTimer.h"

#include <algorithm>

namespace bramblet {

namespace {
// Keeps a timer that came back a hair early from spinning at a zero interval.
constexpr double shortestWait = 0.001;
}  // namespace

WallClockTimer::WallClockTimer(RunLoop& loop, Clock clock, Date moment, std::function<void()> fire)
    : loop_(loop), clock_(std::move(clock)), moment_(moment), fire_(std::move(fire)) {
  wait();
}

void WallClockTimer::wait() {
  const double remaining = moment_.timeIntervalSince(clock_());
  const double interval = std::clamp(remaining, shortestWait, longestWait);
  timer_ = loop_.schedule(interval, false, [this] { check(); });
}

void WallClockTimer::check() {
  if (clock_() < moment_) {
    wait();
    return;
  }
  // The callback may destroy this object: call a copy and touch nothing afterwards.
  auto fire = fire_;
  fire();
}

}  // namespace bramblet
