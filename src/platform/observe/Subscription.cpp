#include "platform/observe/Subscription.h"

#include <utility>

namespace bramblet {

Subscription::Subscription(Subscription&& other) noexcept
    : cancel_(std::exchange(other.cancel_, nullptr)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    cancel();
    cancel_ = std::exchange(other.cancel_, nullptr);
  }
  return *this;
}

void Subscription::cancel() {
  // Taken out first: the cancel may run code that cancels this handle again.
  if (auto cancel = std::exchange(cancel_, nullptr)) cancel();
}

}  // namespace bramblet
