#pragma once

#include <concepts>
#include <coroutine>
#include <memory>

#include "platform/async/RunLoop.h"

namespace bramblet::detail {

// What a chain of tasks awaiting one another shares: the loop they resume on, and the outermost
// frame (the one spawn started). Destroying that frame destroys the whole chain.
struct TaskRoot {
  RunLoop* loop = nullptr;
  std::coroutine_handle<> frame;
};

// Every promise of a task-like coroutine knows its chain, so an awaitable can find the loop
// to resume on without being told.
class TaskPromiseBase {
 public:
  const std::shared_ptr<TaskRoot>& root() const { return root_; }
  void setRoot(std::shared_ptr<TaskRoot> root) { root_ = std::move(root); }

 private:
  std::shared_ptr<TaskRoot> root_;
};

template <class P>
concept TaskPromiseLike = std::derived_from<P, TaskPromiseBase>;

// The single way back into one suspended task: exactly one Resumption exists per suspension.
// Resuming it continues the task; dropping it unused destroys the task's whole chain instead
// (on a later turn of the task's loop, whichever thread dropped it), so a task whose answer
// never comes is cleaned up rather than leaked or resumed after death.
class Resumption {
 public:
  Resumption(std::shared_ptr<TaskRoot> root, std::coroutine_handle<> suspended);
  Resumption(Resumption&& other) noexcept;
  Resumption& operator=(Resumption&&) = delete;
  Resumption(const Resumption&) = delete;
  ~Resumption();

  // Continues the task right here. Main thread only.
  void resumeNow();
  // Continues the task on a later turn of its loop. Thread-safe.
  static void resumeOnLoop(std::shared_ptr<Resumption> resumption);
  // Forgets the task without touching it (used when the task goes on by another path).
  void disarm();

 private:
  std::shared_ptr<TaskRoot> root_;
  std::coroutine_handle<> suspended_;
};

}  // namespace bramblet::detail
