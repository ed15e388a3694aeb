#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/async/ManualRunLoop.h"
#include "platform/async/SerialQueue.h"
#include "platform/async/Task.h"

namespace bramblet {
namespace {

struct Outcome {
  int resumptions = 0;
  bool resumedOnMainThread = false;
  bool ranOnWorker = false;
  std::string error;
  int value = 0;
};

Task<void> runJob(SerialQueue* queue, std::shared_ptr<Outcome> outcome, bool fail) {
  const auto mainThread = std::this_thread::get_id();
  auto job = [queue, outcome, fail] {
    outcome->ranOnWorker = queue->isCurrent();
    if (fail) throw std::runtime_error("Finder got an error");
    return 7;
  };
  try {
    outcome->value = co_await queue->run(job);
  } catch (const std::runtime_error& e) {
    outcome->error = e.what();
  }
  ++outcome->resumptions;
  outcome->resumedOnMainThread = std::this_thread::get_id() == mainThread;
}

TEST(SerialQueueTest, JobRunsOnTheWorkerAndItsValueOrErrorComesBackOnTheMainLoopOnce) {
  for (bool fail : {false, true}) {
    SCOPED_TRACE(fail ? "throwing job" : "job with a value");
    ManualRunLoop loop;
    SerialQueue queue("com.korvane.bramblet.finder");
    auto outcome = std::make_shared<Outcome>();
    spawn(loop, runJob(&queue, outcome, fail));
    ASSERT_TRUE(loop.runUntil([&] { return outcome->resumptions > 0; }));
    loop.runUntilIdle();
    EXPECT_EQ(outcome->resumptions, 1);
    EXPECT_TRUE(outcome->resumedOnMainThread);
    EXPECT_TRUE(outcome->ranOnWorker);
    EXPECT_EQ(outcome->value, fail ? 0 : 7);
    EXPECT_EQ(outcome->error, fail ? "Finder got an error" : "");
  }
}

struct Order {
  std::vector<int> started;
  std::vector<int> resumed;  // main thread only
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
};

Task<void> orderedJob(SerialQueue* queue, std::shared_ptr<Order> order, int index) {
  auto job = [order, index] {
    if (order->running.fetch_add(1) != 0) order->overlapped = true;
    order->started.push_back(index);  // safe: jobs never overlap
    std::this_thread::yield();
    order->running.fetch_sub(1);
    return index;
  };
  int done = co_await queue->run(job);
  order->resumed.push_back(done);
}

TEST(SerialQueueTest, JobsFromSuspendedTasksRunOneAtATimeInSubmissionOrder) {
  ManualRunLoop loop;
  SerialQueue queue("serial");
  auto order = std::make_shared<Order>();
  const std::vector<int> expected{0, 1, 2, 3, 4, 5, 6, 7};
  for (int index : expected) spawn(loop, orderedJob(&queue, order, index));
  ASSERT_TRUE(loop.runUntil([&] { return order->resumed.size() == expected.size(); }));
  EXPECT_FALSE(order->overlapped);
  EXPECT_EQ(order->started, expected);
  EXPECT_EQ(order->resumed, expected);
}

struct Sentinel {
  explicit Sentinel(std::atomic<int>* live) : live(live) { ++*live; }
  ~Sentinel() { --*live; }
  std::atomic<int>* live;
};

struct Gate {
  std::shared_future<void> open;
  std::atomic<int> entered{0};
};

Task<void> waitingJob(SerialQueue* queue, std::shared_ptr<Gate> gate, std::atomic<int>* live,
                      std::atomic<int>* resumed) {
  Sentinel sentinel(live);
  auto job = [gate] {
    ++gate->entered;
    gate->open.wait();
  };
  co_await queue->run(job);
  ++*resumed;
}

TEST(SerialQueueTest, DestroyingTheQueueFinishesTheRunningJobAndDropsThePendingOnes) {
  ManualRunLoop loop;
  std::atomic<int> live{0}, resumed{0};
  std::promise<void> open;
  auto gate = std::make_shared<Gate>();
  gate->open = open.get_future().share();
  auto queue = std::make_unique<SerialQueue>("doomed");
  for (int i = 0; i < 3; ++i) spawn(loop, waitingJob(queue.get(), gate, &live, &resumed));
  loop.runUntilIdle();
  ASSERT_EQ(live, 3);
  while (gate->entered == 0) std::this_thread::yield();  // the first job is running
  std::thread opener([&open] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    open.set_value();
  });
  queue.reset();  // waits for the running job
  opener.join();
  loop.runUntilIdle();
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(live, 0);
}

TEST(SerialQueueTest, GlobalQueueRunsJobsToo) {
  ManualRunLoop loop;
  auto outcome = std::make_shared<Outcome>();
  spawn(loop, runJob(&globalQueue(), outcome, false));
  ASSERT_TRUE(loop.runUntil([&] { return outcome->resumptions > 0; }));
  EXPECT_EQ(outcome->value, 7);
  EXPECT_TRUE(outcome->ranOnWorker);
}

}  // namespace
}  // namespace bramblet
