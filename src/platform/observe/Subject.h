#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "platform/observe/Publisher.h"
#include "platform/observe/Subscription.h"

namespace bramblet {

namespace detail {

// The subscriber list behind Subject and Published. Safe against re-entrance: a value sent from
// inside a delivery is queued and delivered after the current one, so every subscriber sees
// every value once and in order; subscribers added during a delivery get only later values;
// a subscription cancelled during a delivery gets nothing more.
template <class T>
class Broadcast : public std::enable_shared_from_this<Broadcast<T>> {
 public:
  using Receiver = std::function<void(const T&)>;

  // Values sent from now on go to `receive`.
  Subscription add(Receiver receive);
  void send(T value);
  std::size_t subscriberCount() const { return slots_.size(); }
  // How many values were ever sent.
  std::uint64_t version() const { return version_; }

 private:
  struct Slot {
    Receiver receive;
    std::uint64_t since;
    bool active = true;
  };
  void deliverPending();

  std::vector<std::shared_ptr<Slot>> slots_;
  std::deque<std::pair<std::uint64_t, T>> pending_;
  std::uint64_t version_ = 0;
  bool delivering_ = false;
};

}  // namespace detail

// Sends values to its subscribers without keeping them (a "something happened" signal).
template <class T>
class Subject {
 public:
  Subject() : core_(std::make_shared<detail::Broadcast<T>>()) {}
  Subject(const Subject&) = delete;
  Subject& operator=(const Subject&) = delete;

  void send(T value) { core_->send(std::move(value)); }
  Subscription subscribe(std::function<void(const T&)> receive) const {
    return publisher().subscribe(std::move(receive));
  }
  Publisher<T> publisher() const {
    auto core = core_;
    return Publisher<T>(
        [core](typename Publisher<T>::Receiver receive) { return core->add(std::move(receive)); });
  }
  std::size_t subscriberCount() const { return core_->subscriberCount(); }

 private:
  std::shared_ptr<detail::Broadcast<T>> core_;
};

}  // namespace bramblet

#include "platform/observe/Subject.inl"
