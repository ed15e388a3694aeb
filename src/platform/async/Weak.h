#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/async/RunLoop.h"
#include "platform/async/Task.h"

namespace bramblet {

// A callback that holds `object` weakly and does nothing once it is gone:
//   timer_ = loop.schedule(60, true, weakly(self, [](Coordinator& c) { c.startCheck(); }));
// fn gets the object (T&) first, then the callback's own arguments.
template <class T, class Fn>
auto weakly(std::weak_ptr<T> object, Fn fn) {
  return [object = std::move(object), fn = std::move(fn)](auto&&... args) {
    if (auto strong = object.lock())
      std::invoke(fn, *strong, std::forward<decltype(args)>(args)...);
  };
}
template <class T, class Fn>
auto weakly(const std::shared_ptr<T>& object, Fn fn) {
  return weakly(std::weak_ptr<T>(object), std::move(fn));
}

namespace detail {
template <class T, class MakeTask>
Task<void> runIfAlive(std::weak_ptr<T> object, MakeTask makeTask) {
  // `strong` stays in this frame while the task runs: makeTask may hand out only `this`.
  if (auto strong = object.lock()) co_await makeTask(strong);
}
}  // namespace detail

// Starts a main-thread task on a later turn of `loop` that runs makeTask(shared_ptr<T>) if the
// object still exists then; the object is kept alive while that task runs.
//   spawnWeakly(loop, weak, [](std::shared_ptr<Coordinator> c) { return c->check(); });
template <class T, class MakeTask>
void spawnWeakly(RunLoop& loop, std::weak_ptr<T> object, MakeTask makeTask) {
  spawn(loop, detail::runIfAlive(std::move(object), std::move(makeTask)));
}

}  // namespace bramblet
