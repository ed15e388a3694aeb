#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/async/Resumption.h"

namespace bramblet {

namespace detail {
// What the waiting task reads when it continues. Shared with the task's frame.
template <class T>
struct ContinuationOutcome {
  std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
  std::exception_ptr error;
};

// Owned by the Continuation copies only, so dropping them all drops the resumption.
template <class T>
struct ContinuationState {
  std::mutex mutex;
  std::shared_ptr<Resumption> resumption;
  std::shared_ptr<ContinuationOutcome<T>> outcome;
};
}  // namespace detail

// Hands a result back to a task suspended in suspendWith(). The first resume wins; later ones
// are ignored and return false. The task always continues on a later turn of its own loop, so
// resuming from inside the start function or from another thread is fine. If every copy is
// dropped without a resume, the waiting task is destroyed (never resumed), as when its loop
// goes away: keep a copy for as long as the answer may still come.
template <class T>
class Continuation {
 public:
  explicit Continuation(std::shared_ptr<detail::ContinuationState<T>> state)
      : state_(std::move(state)) {}

  template <class U = T>
  requires(!std::is_void_v<U>) bool resume(U value) {
    return finish([&](auto& outcome) { outcome.value.emplace(std::move(value)); });
  }
  template <class U = T>
  requires std::is_void_v<U>
  bool resume() {
    return finish([](auto& outcome) { outcome.value.emplace(true); });
  }
  bool resumeThrowing(std::exception_ptr error) {
    return finish([&](auto& outcome) { outcome.error = std::move(error); });
  }
  bool isPending() const {
    std::lock_guard lock(state_->mutex);
    return static_cast<bool>(state_->resumption);
  }

 private:
  template <class Store>
  bool finish(Store store) {
    std::shared_ptr<detail::Resumption> resumption;
    {
      std::lock_guard lock(state_->mutex);
      if (!state_->resumption) return false;
      store(*state_->outcome);
      resumption = std::move(state_->resumption);
    }
    detail::Resumption::resumeOnLoop(std::move(resumption));
    return true;
  }

  std::shared_ptr<detail::ContinuationState<T>> state_;
};

// co_await suspendWith<T>(start): suspends the task, calls start(Continuation<T>) and continues
// with the value (or error) the continuation is resumed with. For fakes and for callback APIs:
//   auto keep = [self](Continuation<bool> c) { self->pending_ = c; };
//   bool answer = co_await suspendWith<bool>(keep);
// Like SerialQueue::run, it takes a named callable only (g++ 12 destroys a lambda written
// inside a co_await expression twice).
template <class T, class Start>
class SuspendWith {
 public:
  explicit SuspendWith(Start start) : start_(std::move(start)) {}
  bool await_ready() const noexcept { return false; }
  template <detail::TaskPromiseLike P>
  bool await_suspend(std::coroutine_handle<P> awaiting) {
    outcome_ = std::make_shared<detail::ContinuationOutcome<T>>();
    auto state = std::make_shared<detail::ContinuationState<T>>();
    state->outcome = outcome_;
    state->resumption = std::make_shared<detail::Resumption>(awaiting.promise().root(), awaiting);
    try {
      start_(Continuation<T>(state));
    } catch (...) {
      // The start failed: go on at once with its error, unless it resumed before throwing.
      std::lock_guard lock(state->mutex);
      if (!state->resumption) return true;
      std::exchange(state->resumption, {})->disarm();
      throw;
    }
    return true;
  }
  auto await_resume() {
    if (outcome_->error) std::rethrow_exception(outcome_->error);
    if constexpr (!std::is_void_v<T>) return std::move(*outcome_->value);
  }

 private:
  Start start_;
  std::shared_ptr<detail::ContinuationOutcome<T>> outcome_;
};

template <class T, class Start>
SuspendWith<T, std::decay_t<Start>> suspendWith(const Start& start) {
  return SuspendWith<T, std::decay_t<Start>>(start);
}
template <class T, class Start>
requires(!std::is_lvalue_reference_v<Start>) void suspendWith(Start&&) {
  static_assert(sizeof(Start) == 0,
                "name the start function in a local first: g++ 12 destroys a lambda written "
                "inside co_await twice");
}

}  // namespace bramblet
