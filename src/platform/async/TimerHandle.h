#pragma once

#include <atomic>
#include <functional>
#include <memory>

namespace bramblet {

// Owns one timer of a RunLoop. The timer stops when the handle is invalidated or destroyed,
// so an object that keeps its timer in a field stops it simply by going away.
// Main thread only.
class TimerHandle {
 public:
  // Shared between the handle and the loop: the loop checks `finished` before each firing and
  // sets it after a one-shot timer fired; `onCancel` lets a loop release its native timer at once.
  struct State {
    std::atomic<bool> finished{false};
    std::function<void()> onCancel;
  };

  TimerHandle() = default;
  explicit TimerHandle(std::shared_ptr<State> state);
  TimerHandle(TimerHandle&& other) noexcept;
  TimerHandle& operator=(TimerHandle&& other) noexcept;
  TimerHandle(const TimerHandle&) = delete;
  TimerHandle& operator=(const TimerHandle&) = delete;
  ~TimerHandle();

  // Stops the timer; it never fires again. Safe to call from inside the timer's own callback,
  // more than once, and after the loop is gone.
  void invalidate();
  // True while the timer may still fire.
  bool isValid() const;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace bramblet
