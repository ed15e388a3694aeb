#pragma once

// Template part of Publisher.h: the combinators.

namespace bramblet {

namespace detail {
// Several subscriptions cancelled as one.
template <class... Parts>
Subscription joinSubscriptions(Parts&&... parts) {
  auto all = std::make_shared<std::tuple<std::decay_t<Parts>...>>(std::forward<Parts>(parts)...);
  return Subscription([all] { std::apply([](auto&... part) { (part.cancel(), ...); }, *all); });
}
}  // namespace detail

template <class T>
template <class U>
Publisher<std::pair<T, U>> Publisher<T>::combineLatest(Publisher<U> other) const {
  using Pair = std::pair<T, U>;
  auto self = *this;
  return Publisher<Pair>([self, other](typename Publisher<Pair>::Receiver receive) {
    struct Latest {
      std::optional<T> left;
      std::optional<U> right;
    };
    auto latest = std::make_shared<Latest>();
    auto deliverLatest = [latest, receive] {
      if (latest->left && latest->right) receive(Pair(*latest->left, *latest->right));
    };
    auto left = self.subscribe([latest, deliverLatest](const T& value) {
      latest->left = value;
      deliverLatest();
    });
    auto right = other.subscribe([latest, deliverLatest](const U& value) {
      latest->right = value;
      deliverLatest();
    });
    return detail::joinSubscriptions(std::move(left), std::move(right));
  });
}

template <class T>
Publisher<T> Publisher<T>::merge(Publisher<T> other) const {
  auto self = *this;
  return Publisher<T>([self, other](Receiver receive) {
    auto first = self.subscribe(receive);
    auto second = other.subscribe(receive);
    return detail::joinSubscriptions(std::move(first), std::move(second));
  });
}

template <class T>
Publisher<T> Publisher<T>::dropFirst(std::size_t count) const {
  auto self = *this;
  return Publisher<T>([self, count](Receiver receive) {
    auto left = std::make_shared<std::size_t>(count);
    return self.subscribe([left, receive](const T& value) {
      if (*left > 0) {
        --*left;
        return;
      }
      receive(value);
    });
  });
}

template <class T>
Publisher<T> Publisher<T>::removeDuplicates() const {
  auto self = *this;
  return Publisher<T>([self](Receiver receive) {
    auto last = std::make_shared<std::optional<T>>();
    return self.subscribe([last, receive](const T& value) {
      if (*last && **last == value) return;
      *last = value;
      receive(value);
    });
  });
}

template <class T>
Publisher<T> Publisher<T>::prepend(T first) const {
  auto self = *this;
  return Publisher<T>([self, first](Receiver receive) {
    receive(first);
    return self.subscribe(receive);
  });
}

template <class T>
Publisher<T> Publisher<T>::receiveOn(RunLoop& loop) const {
  auto self = *this;
  RunLoop* target = &loop;
  return Publisher<T>([self, target](Receiver receive) {
    // The posted delivery goes through the subscriber's guard, so a cancel in between wins.
    return self.subscribe(
        [target, receive](const T& value) { target->post([receive, value] { receive(value); }); });
  });
}

}  // namespace bramblet
