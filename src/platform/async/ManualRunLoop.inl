#pragma once

// Template part of ManualRunLoop.h.

namespace bramblet {

namespace detail {

template <class T>
struct TaskOutcome {
  std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
  std::exception_ptr error;
};

template <class T>
Task<void> captureOutcome(Task<T> task, std::shared_ptr<TaskOutcome<T>> outcome) {
  try {
    if constexpr (std::is_void_v<T>) {
      co_await std::move(task);
      outcome->value.emplace(true);
    } else {
      T value = co_await std::move(task);
      outcome->value.emplace(std::move(value));
    }
  } catch (...) {
    outcome->error = std::current_exception();
  }
}

}  // namespace detail

template <class T>
T runTask(ManualRunLoop& loop, Task<T> task) {
  auto outcome = std::make_shared<detail::TaskOutcome<T>>();
  spawn(loop, detail::captureOutcome(std::move(task), outcome));
  loop.runUntilIdle();
  if (outcome->error) std::rethrow_exception(outcome->error);
  if (!outcome->value) throw std::logic_error("the task is still suspended");
  if constexpr (!std::is_void_v<T>) return std::move(*outcome->value);
}

}  // namespace bramblet
