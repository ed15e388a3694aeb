#include "platform/async/TimerHandle.h"

#include <utility>

namespace bramblet {

TimerHandle::TimerHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}

TimerHandle::TimerHandle(TimerHandle&& other) noexcept : state_(std::move(other.state_)) {}

TimerHandle& TimerHandle::operator=(TimerHandle&& other) noexcept {
  if (this != &other) {
    invalidate();
    state_ = std::move(other.state_);
  }
  return *this;
}

TimerHandle::~TimerHandle() { invalidate(); }

void TimerHandle::invalidate() {
  auto state = std::exchange(state_, {});
  if (!state || state->finished.exchange(true)) return;
  if (auto onCancel = std::exchange(state->onCancel, {})) onCancel();
}

bool TimerHandle::isValid() const { return state_ && !state_->finished; }

}  // namespace bramblet
