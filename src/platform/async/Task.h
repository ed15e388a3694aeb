#pragma once

#include <atomic>
#include <coroutine>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "platform/async/Resumption.h"
#include "platform/async/RunLoop.h"

namespace bramblet {

// An asynchronous operation bound to the main thread (C++20 coroutine). A task does nothing
// until it is awaited or spawned; it then runs on the main thread and, wherever it suspends,
// comes back on a later turn of the main run loop. Errors thrown in a task reach its awaiter.
//
//   Task<TrashSummary> FinderTrashProvider::summary() {
//     auto fetch = [cache = cache_] { return fetchSummary(*cache); };
//     co_return co_await queue_.run(fetch);
//   }
//   Task<void> TrashMonitor::refreshSummary(std::shared_ptr<TrashMonitor> self) {
//     auto summary = co_await self->provider_->summary();   // other tasks may run meanwhile
//     self->summary.set(summary);                           // back on the main thread
//   }
//   spawn(loop, TrashMonitor::refreshSummary(monitor));     // "start a main-thread task"
//
// Rules that keep tasks safe (g++ 12):
// - A coroutine that uses an object after a suspension holds it by shared_ptr (or checks a
//   weak_ptr); never capture by reference in a coroutine lambda, and never use a lambda's
//   captures after its first suspension: pass values as parameters instead.
// - Await into a local first; `co_await` inside a braced initializer list does not compile.
// - Never write a lambda or a braced aggregate temporary inside a co_await expression: g++ 12
//   destroys such temporaries twice when the expression suspends. Name it in a local first.
template <class T = void>
class [[nodiscard]] Task;

namespace detail {

template <class T>
class TaskPromise;

// Lets the awaiter and the finishing task agree who continues the awaiter: whoever comes
// second. A task that finishes before its awaiter suspended therefore continues inline
// without the stack growing at every synchronous step.
struct TaskFinalAwaiter {
  bool await_ready() const noexcept { return false; }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> finished) noexcept {
    auto& promise = finished.promise();
    if (promise.handoff.exchange(true, std::memory_order_acq_rel)) return promise.continuation;
    return std::noop_coroutine();
  }
  void await_resume() const noexcept {}
};

class TaskPromiseCommon : public TaskPromiseBase {
 public:
  std::suspend_always initial_suspend() const noexcept { return {}; }
  TaskFinalAwaiter final_suspend() const noexcept { return {}; }
  void unhandled_exception() noexcept { error = std::current_exception(); }

  std::coroutine_handle<> continuation;
  std::atomic<bool> handoff{false};
  std::exception_ptr error;
};

template <class T>
class TaskPromise : public TaskPromiseCommon {
 public:
  Task<T> get_return_object() noexcept;
  template <class U = T>
  requires std::is_convertible_v<U&&, T>
  void return_value(U&& value) { value_.emplace(std::forward<U>(value)); }
  T takeResult() {
    if (error) std::rethrow_exception(error);
    return std::move(*value_);
  }

 private:
  std::optional<T> value_;
};

template <>
class TaskPromise<void> : public TaskPromiseCommon {
 public:
  Task<void> get_return_object() noexcept;
  void return_void() const noexcept {}
  void takeResult() {
    if (error) std::rethrow_exception(error);
  }
};

}  // namespace detail

template <class T>
class [[nodiscard]] Task {
 public:
  using promise_type = detail::TaskPromise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle handle) noexcept : handle_(handle) {}
  Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { destroy(); }

  bool isValid() const { return static_cast<bool>(handle_); }

  // co_await std::move(task) or co_await makeTask(): starts the task at once and continues
  // the awaiter with its value, or throws its error.
  class Awaiter {
   public:
    explicit Awaiter(Task task) : task_(std::move(task)) {}
    bool await_ready() const noexcept { return false; }
    template <detail::TaskPromiseLike P>
    bool await_suspend(std::coroutine_handle<P> awaiting) {
      if (!task_.handle_) throw std::logic_error("awaited an empty task");
      auto& promise = task_.handle_.promise();
      promise.continuation = awaiting;
      promise.setRoot(awaiting.promise().root());
      task_.handle_.resume();
      return !promise.handoff.exchange(true, std::memory_order_acq_rel);
    }
    T await_resume() { return task_.handle_.promise().takeResult(); }

   private:
    Task task_;
  };
  Awaiter operator co_await() && { return Awaiter(std::move(*this)); }

  // For spawn and the test helpers: hands the frame over.
  Handle release() noexcept { return std::exchange(handle_, {}); }

 private:
  void destroy() {
    if (handle_) std::exchange(handle_, {}).destroy();
  }

  Handle handle_;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
  return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
  return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

// Starts `task` as a detached main-thread task on a later turn of `loop`. Its error, if any,
// never reaches the loop: it is written once to stderr and dropped.
void spawn(RunLoop& loop, Task<void> task);

// co_await nextTurn(): lets everything already posted to the task's loop run first.
struct NextTurn {
  bool await_ready() const noexcept { return false; }
  template <detail::TaskPromiseLike P>
  void await_suspend(std::coroutine_handle<P> awaiting) {
    detail::Resumption::resumeOnLoop(
        std::make_shared<detail::Resumption>(awaiting.promise().root(), awaiting));
  }
  void await_resume() const noexcept {}
};
inline NextTurn nextTurn() { return {}; }

}  // namespace bramblet
