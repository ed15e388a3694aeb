#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "platform/async/RunLoop.h"
#include "platform/observe/Subscription.h"

namespace bramblet {

// The value of a signal that carries no data ("something changed", a timer tick).
struct Unit {
  friend bool operator==(Unit, Unit) = default;
};

// Something that can be subscribed to: a published value, a subject, a timer, or a combination
// of those. Cheap to copy; every subscribe() starts its own independent delivery.
// Main thread only, like everything it delivers to.
//
//   subscriptions_.push_back(
//       monitor->summary.publisher()
//           .combineLatest(schedule->objectWillChange().prepend(Unit{}))
//           .map([](const auto& pair) { return pair.first; })
//           .merge(timerPublisher(loop, 60).map([m = weakMonitor](double) { ... }))
//           .receiveOn(loop)
//           .subscribe(weakly(self, [](Controller& c, const TrashSummary&) { c.refresh(); })));
template <class T>
class Publisher {
 public:
  using Value = T;
  using Receiver = std::function<void(const T&)>;
  using Source = std::function<Subscription(Receiver)>;

  explicit Publisher(Source source) : source_(std::move(source)) {}

  // Delivers values to `receive` until the subscription is cancelled or destroyed; nothing is
  // delivered after that, even a value already on its way.
  Subscription subscribe(Receiver receive) const {
    auto alive = std::make_shared<bool>(true);
    auto inner = std::make_shared<Subscription>(
        source_([alive, receive = std::move(receive)](const T& value) {
          if (*alive) receive(value);
        }));
    return Subscription([alive, inner] {
      *alive = false;
      inner->cancel();
    });
  }

  // Each value transformed by fn.
  template <class Fn>
  auto map(Fn fn) const {
    using U = std::decay_t<std::invoke_result_t<Fn&, const T&>>;
    auto self = *this;
    return Publisher<U>([self, fn](typename Publisher<U>::Receiver receive) mutable {
      return self.subscribe(
          [fn, receive = std::move(receive)](const T& value) mutable { receive(fn(value)); });
    });
  }

  // Pairs of the latest value of each side, once both have delivered one; then one pair for
  // every value of either side.
  template <class U>
  Publisher<std::pair<T, U>> combineLatest(Publisher<U> other) const;

  // Every value of both.
  Publisher<T> merge(Publisher<T> other) const;

  // All values but the first `count` of each subscription.
  Publisher<T> dropFirst(std::size_t count = 1) const;

  // Only values that differ from the previous one delivered.
  Publisher<T> removeDuplicates() const;

  // `value` first, at once on subscribing, then the values of this publisher.
  Publisher<T> prepend(T value) const;

  // Each value delivered on a later turn of `loop`, not inside the change that caused it.
  // The loop must outlive the subscription.
  Publisher<T> receiveOn(RunLoop& loop) const;

 private:
  Source source_;
};

// A repeating timer on `loop`, started by each subscription and stopped with it; every tick
// carries loop.now(). The loop must outlive the subscription.
Publisher<double> timerPublisher(RunLoop& loop, double intervalSeconds);

}  // namespace bramblet

#include "platform/observe/Publisher.inl"
