#pragma once

#include <functional>
#include <utility>

namespace bramblet {

// Keeps a desktop callback (wake, screen changes, outside clicks ...) registered for as long as
// it lives; destroying or resetting it removes the callback. Move-only.
class ObserverToken {
 public:
  ObserverToken() = default;
  explicit ObserverToken(std::function<void()> remove) : remove_(std::move(remove)) {}
  ObserverToken(ObserverToken&& other) noexcept : remove_(std::exchange(other.remove_, {})) {}
  ObserverToken& operator=(ObserverToken&& other) noexcept {
    if (this != &other) {
      reset();
      remove_ = std::exchange(other.remove_, {});
    }
    return *this;
  }
  ObserverToken(const ObserverToken&) = delete;
  ObserverToken& operator=(const ObserverToken&) = delete;
  ~ObserverToken() { reset(); }

  void reset() {
    if (auto remove = std::exchange(remove_, {})) remove();
  }
  bool isActive() const { return bool(remove_); }

 private:
  std::function<void()> remove_;
};

}  // namespace bramblet
