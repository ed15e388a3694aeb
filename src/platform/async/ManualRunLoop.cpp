#include "platform/async/ManualRunLoop.h"

#include <algorithm>

namespace bramblet {

ManualRunLoop::ManualRunLoop() = default;

ManualRunLoop::~ManualRunLoop() {
  // Dropping unrun work can destroy tasks, and that can post more: drop until nothing is left.
  for (;;) {
    std::deque<std::function<void()>> dropped;
    std::vector<std::shared_ptr<Timer>> timers;
    {
      std::lock_guard lock(mutex_);
      dropped.swap(queue_);
    }
    timers.swap(timers_);
    if (dropped.empty() && timers.empty()) break;
    for (const auto& timer : timers) timer->state->finished = true;
  }
}

void ManualRunLoop::post(std::function<void()> fn) {
  // Notify under the lock: once the main thread sees the work it may destroy the loop, so the
  // posting thread must be done with the condition variable by then.
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(fn));
  posted_.notify_all();
}

TimerHandle ManualRunLoop::schedule(double intervalSeconds, bool repeating,
                                    std::function<void()> fn) {
  if (repeating && !(intervalSeconds > 0)) {
    throw std::invalid_argument("a repeating timer needs an interval above zero");
  }
  auto state = std::make_shared<TimerHandle::State>();
  auto timer =
      std::make_shared<Timer>(Timer{state, now_ + std::max(intervalSeconds, 0.0), intervalSeconds,
                                    repeating, nextOrder_++, std::move(fn)});
  timers_.push_back(std::move(timer));
  return TimerHandle(state);
}

double ManualRunLoop::now() const { return now_; }

std::optional<std::function<void()>> ManualRunLoop::takePosted() {
  std::lock_guard lock(mutex_);
  if (queue_.empty()) return std::nullopt;
  auto fn = std::move(queue_.front());
  queue_.pop_front();
  return fn;
}

std::size_t ManualRunLoop::runUntilIdle() {
  std::size_t count = 0;
  while (auto fn = takePosted()) {
    (*fn)();
    ++count;
  }
  return count;
}

void ManualRunLoop::pruneTimers() const {
  // Timers belong to the main thread, so no lock: a stopped timer's callback may hold the last
  // reference to a waiting task, whose clean-up posts to this loop.
  std::erase_if(timers_, [](const auto& timer) { return timer->state->finished.load(); });
}

std::shared_ptr<ManualRunLoop::Timer> ManualRunLoop::takeDueTimer(double until) {
  pruneTimers();
  std::shared_ptr<Timer> earliest;
  for (const auto& timer : timers_) {
    if (timer->due > until) continue;
    if (!earliest || timer->due < earliest->due ||
        (timer->due == earliest->due && timer->order < earliest->order)) {
      earliest = timer;
    }
  }
  return earliest;
}

void ManualRunLoop::advance(double seconds) {
  const double target = now_ + std::max(seconds, 0.0);
  runUntilIdle();
  while (auto timer = takeDueTimer(target)) {
    now_ = std::max(now_, timer->due);
    if (timer->repeating) {
      // Next firing counts from the scheduled time, so ticks do not drift.
      timer->due += timer->interval;
    } else {
      timer->state->finished = true;
    }
    timer->fn();
    runUntilIdle();
  }
  now_ = target;
  runUntilIdle();
}

bool ManualRunLoop::runUntil(const std::function<bool()>& done,
                             std::chrono::milliseconds wallTimeout) {
  const auto deadline = std::chrono::steady_clock::now() + wallTimeout;
  for (;;) {
    runUntilIdle();
    if (done()) return true;
    std::unique_lock lock(mutex_);
    if (!posted_.wait_until(lock, deadline, [this] { return !queue_.empty(); })) {
      lock.unlock();
      runUntilIdle();
      return done();
    }
  }
}

std::size_t ManualRunLoop::activeTimerCount() const {
  pruneTimers();
  return timers_.size();
}

}  // namespace bramblet
