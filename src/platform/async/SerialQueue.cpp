#include "platform/async/SerialQueue.h"

namespace bramblet {

SerialQueue::SerialQueue(std::string label)
    : label_(std::move(label)), worker_([this] { work(); }) {}

SerialQueue::~SerialQueue() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
  // Jobs never started are dropped here, on the destroying thread; their tasks are destroyed.
  jobs_.clear();
}

bool SerialQueue::isCurrent() const { return std::this_thread::get_id() == worker_.get_id(); }

void SerialQueue::submit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void SerialQueue::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();
  }
}

SerialQueue& globalQueue() {
  static SerialQueue queue("global.user-initiated");
  return queue;
}

}  // namespace bramblet
