#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>

#include "platform/async/Resumption.h"

namespace bramblet {

// One worker thread that runs jobs strictly one after another, in the order they were
// submitted. A task hands work to it and continues on the main run loop with the result:
//
//   SerialQueue queue_{"com.korvane.bramblet.finder"};
//   Task<TrashSummary> summary() {
//     auto read = [host = host_] { return readSummary(*host); };  // runs on the worker
//     TrashSummary s = co_await queue_.run(read);  // back on the task's loop, value or error
//     co_return s;
//   }
//
// The job is passed as a named object: g++ 12 destroys a lambda written inside a co_await
// expression twice (its captures with it), so run() refuses temporaries at compile time.
//
// fn runs on the worker thread: it must not touch main-thread objects. The awaiting task is
// resumed exactly once, with fn's value or with what fn threw. Destroying the queue lets the
// running job finish and drops the jobs not yet started; their tasks are destroyed, not resumed.
class SerialQueue {
 public:
  explicit SerialQueue(std::string label);
  ~SerialQueue();
  SerialQueue(const SerialQueue&) = delete;
  SerialQueue& operator=(const SerialQueue&) = delete;

  const std::string& label() const { return label_; }
  // True when called from this queue's worker thread.
  bool isCurrent() const;

  template <class Fn>
  class RunAwaiter;

  template <class Fn>
  [[nodiscard]] RunAwaiter<std::decay_t<Fn>> run(const Fn& fn) {
    return RunAwaiter<std::decay_t<Fn>>(*this, fn);
  }
  template <class Fn>
  requires(!std::is_lvalue_reference_v<Fn>) void run(Fn&&) {
    static_assert(sizeof(Fn) == 0,
                  "name the job in a local first: g++ 12 destroys a lambda written inside "
                  "co_await twice");
  }

  // The job runs on the worker thread, after every job submitted before it. It must not throw.
  void submit(std::function<void()> job);

 private:
  void work();

  std::string label_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stopping_ = false;
  std::thread worker_;
};

template <class Fn>
class SerialQueue::RunAwaiter {
 public:
  using Result = std::invoke_result_t<Fn&>;

  RunAwaiter(SerialQueue& queue, Fn fn) : queue_(queue), fn_(std::move(fn)) {}
  bool await_ready() const noexcept { return false; }

  template <detail::TaskPromiseLike P>
  void await_suspend(std::coroutine_handle<P> awaiting) {
    auto resumption = std::make_shared<detail::Resumption>(awaiting.promise().root(), awaiting);
    try {
      queue_.submit([this, resumption]() mutable {
        // The frame holding *this stays alive until the resumption is used or dropped.
        try {
          if constexpr (std::is_void_v<Result>) {
            fn_();
            value_.emplace(true);
          } else {
            value_.emplace(fn_());
          }
        } catch (...) {
          error_ = std::current_exception();
        }
        detail::Resumption::resumeOnLoop(std::move(resumption));
      });
    } catch (...) {
      resumption->disarm();
      throw;
    }
  }

  Result await_resume() {
    if (error_) std::rethrow_exception(error_);
    if constexpr (!std::is_void_v<Result>) return std::move(*value_);
  }

 private:
  using Stored = std::conditional_t<std::is_void_v<Result>, bool, Result>;
  SerialQueue& queue_;
  Fn fn_;
  std::optional<Stored> value_;
  std::exception_ptr error_;
};

// The process-wide queue for work that is not tied to one object (the Trash emptier's script).
// Serial as well; created on first use, it lives until the process exits.
SerialQueue& globalQueue();

}  // namespace bramblet
