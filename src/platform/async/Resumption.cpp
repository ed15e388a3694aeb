#include "platform/async/Resumption.h"

#include <stdexcept>
#include <utility>

namespace bramblet::detail {

namespace {

// Destroys a task chain when it goes away, whether the loop ran the posted work holding it or
// dropped it unrun (the loop's own destruction), so the chain never outlives its loop.
class ChainDestroyer {
 public:
  explicit ChainDestroyer(std::shared_ptr<TaskRoot> root) : root_(std::move(root)) {}
  ChainDestroyer(const ChainDestroyer&) = delete;
  ChainDestroyer& operator=(const ChainDestroyer&) = delete;
  ~ChainDestroyer() {
    if (auto frame = std::exchange(root_->frame, {})) frame.destroy();
  }

 private:
  std::shared_ptr<TaskRoot> root_;
};

}  // namespace

Resumption::Resumption(std::shared_ptr<TaskRoot> root, std::coroutine_handle<> suspended)
    : root_(std::move(root)), suspended_(suspended) {
  if (!root_ || !root_->loop) throw std::logic_error("a task must be started with spawn()");
}

Resumption::Resumption(Resumption&& other) noexcept
    : root_(std::move(other.root_)), suspended_(std::exchange(other.suspended_, {})) {}

Resumption::~Resumption() {
  if (!suspended_) return;
  // Never destroy frames here: this may run on a worker thread, or inside a frame of the
  // very chain (a start function that dropped its continuation).
  root_->loop->post([destroyer = std::make_shared<ChainDestroyer>(root_)] {});
}

void Resumption::resumeNow() {
  if (auto suspended = std::exchange(suspended_, {})) suspended.resume();
}

void Resumption::resumeOnLoop(std::shared_ptr<Resumption> resumption) {
  RunLoop* loop = resumption->root_->loop;
  loop->post([resumption = std::move(resumption)] { resumption->resumeNow(); });
}

void Resumption::disarm() { suspended_ = {}; }

}  // namespace bramblet::detail
