#include "platform/async/Task.h"

#include <iostream>

namespace bramblet {

namespace {

void reportTaskError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    std::cerr << "bramblet: a background task failed: " << e.what() << '\n';
  } catch (...) {
    std::cerr << "bramblet: a background task failed with an unknown error\n";
  }
}

// The outermost frame of a spawned chain: owns the task, swallows its error, frees itself.
struct Detached {
  struct promise_type : detail::TaskPromiseBase {
    Detached get_return_object() noexcept {
      return Detached{std::coroutine_handle<promise_type>::from_promise(*this)};
    }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_never final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() const noexcept { reportTaskError(std::current_exception()); }
    ~promise_type() {
      if (root()) root()->frame = {};
    }
  };
  std::coroutine_handle<promise_type> handle;
};

Detached runDetached(Task<void> task) {
  try {
    co_await std::move(task);
  } catch (...) {
    reportTaskError(std::current_exception());
  }
}

}  // namespace

void spawn(RunLoop& loop, Task<void> task) {
  if (!task.isValid()) return;
  auto detached = runDetached(std::move(task));
  auto root = std::make_shared<detail::TaskRoot>(detail::TaskRoot{&loop, detached.handle});
  detached.handle.promise().setRoot(root);
  auto start = std::make_shared<detail::Resumption>(root, detached.handle);
  loop.post([start] { start->resumeNow(); });
}

}  // namespace bramblet
