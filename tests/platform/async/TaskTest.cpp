#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/Continuation.h"
#include "platform/async/ManualRunLoop.h"
#include "platform/async/Task.h"
#include "platform/async/Weak.h"

namespace bramblet {
namespace {

Task<int> answer(int value) { co_return value; }

Task<int> failing(std::string message) {
  throw std::runtime_error(message);
  co_return 0;
}

Task<int> sumOfAnswers() {
  int first = co_await answer(20);
  int second = co_await answer(22);
  co_return first + second;
}

Task<std::string> catchFrom(Task<int> task) {
  try {
    co_await std::move(task);
    co_return "no error";
  } catch (const std::runtime_error& e) {
    co_return e.what();
  }
}

Task<long> manySynchronousSteps(int count) {
  long total = 0;
  for (int i = 0; i < count; ++i) total += co_await answer(1);
  co_return total;
}

TEST(TaskTest, AwaitedTasksGiveTheirValuesAndTheirErrors) {
  ManualRunLoop loop;
  EXPECT_EQ(runTask(loop, sumOfAnswers()), 42);
  EXPECT_EQ(runTask(loop, catchFrom(failing("Finder didn't answer"))), "Finder didn't answer");
  EXPECT_THROW(runTask(loop, failing("boom")), std::runtime_error);
}

TEST(TaskTest, ALongChainOfSynchronousAwaitsDoesNotGrowTheStack) {
  ManualRunLoop loop;
  EXPECT_EQ(runTask(loop, manySynchronousSteps(200000)), 200000);
}

TEST(TaskTest, NotStartedUntilAwaitedOrSpawned) {
  ManualRunLoop loop;
  bool ran = false;
  auto mark = [](bool* flag) -> Task<void> {
    *flag = true;
    co_return;
  };
  { auto unused = mark(&ran); }
  EXPECT_FALSE(ran);
  spawn(loop, mark(&ran));
  EXPECT_FALSE(ran);  // a later turn, not inside spawn
  loop.runUntilIdle();
  EXPECT_TRUE(ran);
}

TEST(TaskTest, SpawnedTaskErrorIsReportedOnceAndDropped) {
  ManualRunLoop loop;
  auto throwing = []() -> Task<void> {
    co_await nextTurn();
    throw std::runtime_error("script failed");
  };
  ::testing::internal::CaptureStderr();
  spawn(loop, throwing());
  EXPECT_NO_THROW(loop.runUntilIdle());
  std::string written = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(written, "bramblet: a background task failed: script failed\n");
}

// The shape of two pickup checks while an empty is running: the first check suspends in the
// emptier; the second runs in between, sees the empty under way and gives up at once.
struct Coordinator {
  bool isEmptying = false;
  std::vector<std::string> log;
  std::optional<Continuation<bool>> pendingEmpty;

  static Task<bool> empty(std::shared_ptr<Coordinator> self, std::string who) {
    if (self->isEmptying) {
      self->log.push_back(who + " skipped");
      co_return false;
    }
    self->isEmptying = true;
    self->log.push_back(who + " empties");
    auto keep = [self](Continuation<bool> c) { self->pendingEmpty = c; };
    bool done = co_await suspendWith<bool>(keep);
    self->isEmptying = false;
    self->log.push_back(who + " resumed");
    co_return done;
  }
  static Task<void> check(std::shared_ptr<Coordinator> self, std::string who) {
    bool emptied = co_await empty(self, who);
    self->log.push_back(who + (emptied ? " emptied" : " did nothing"));
  }
};

TEST(TaskTest, TasksInterleaveAtTheirSuspensionPointsInLoopOrder) {
  ManualRunLoop loop;
  auto coordinator = std::make_shared<Coordinator>();
  spawn(loop, Coordinator::check(coordinator, "timer"));
  spawn(loop, Coordinator::check(coordinator, "wake"));
  loop.runUntilIdle();
  EXPECT_EQ(coordinator->log,
            (std::vector<std::string>{"timer empties", "wake skipped", "wake did nothing"}));
  ASSERT_TRUE(coordinator->pendingEmpty);
  EXPECT_TRUE(coordinator->pendingEmpty->resume(true));
  EXPECT_EQ(coordinator->log.size(), 3u);  // resumes on a later turn, not inside resume()
  loop.runUntilIdle();
  EXPECT_EQ(coordinator->log.back(), "timer emptied");
  EXPECT_FALSE(coordinator->pendingEmpty->resume(false));  // only the first resume counts
  loop.runUntilIdle();
  EXPECT_EQ(coordinator->log.size(), 5u);
}

TEST(TaskTest, NextTurnLetsPostedWorkRunFirst) {
  ManualRunLoop loop;
  std::vector<std::string> order;
  auto yielding = [](ManualRunLoop* loop, std::vector<std::string>* order) -> Task<void> {
    order->push_back("task starts");
    loop->post([order] { order->push_back("posted"); });
    co_await nextTurn();
    order->push_back("task continues");
  };
  spawn(loop, yielding(&loop, &order));
  loop.runUntilIdle();
  EXPECT_EQ(order, (std::vector<std::string>{"task starts", "posted", "task continues"}));
}

// Counts live frames through a local whose destructor runs when its frame is destroyed.
struct Sentinel {
  explicit Sentinel(int* live) : live(live) { ++*live; }
  ~Sentinel() { --*live; }
  int* live;
};

Task<int> waitForever(int* live, std::optional<Continuation<int>>* keep, bool* resumed) {
  Sentinel sentinel(live);
  auto hold = [keep](Continuation<int> c) { *keep = c; };
  int value = co_await suspendWith<int>(hold);
  *resumed = true;
  co_return value;
}

Task<void> outer(int* live, std::optional<Continuation<int>>* keep, bool* resumed) {
  Sentinel sentinel(live);
  co_await waitForever(live, keep, resumed);
}

TEST(TaskTest, DroppedContinuationDestroysTheWaitingTaskWithoutResumingIt) {
  ManualRunLoop loop;
  int live = 0;
  bool resumed = false;
  std::optional<Continuation<int>> keep;
  spawn(loop, outer(&live, &keep, &resumed));
  loop.runUntilIdle();
  EXPECT_EQ(live, 2);
  keep.reset();
  loop.runUntilIdle();
  EXPECT_EQ(live, 0);
  EXPECT_FALSE(resumed);
}

TEST(TaskTest, DestroyingTheLoopDestroysSuspendedTasks) {
  int live = 0;
  bool resumed = false;
  std::optional<Continuation<int>> keep;
  {
    ManualRunLoop loop;
    spawn(loop, outer(&live, &keep, &resumed));
    loop.runUntilIdle();
    EXPECT_EQ(live, 2);
    keep->resume(1);  // the resumption is posted, then dropped with the loop
  }
  EXPECT_EQ(live, 0);
  EXPECT_FALSE(resumed);
}

Task<void> sleepOnTimer(ManualRunLoop* loop, TimerHandle* timer, int* live) {
  Sentinel sentinel(live);
  auto arm = [loop, timer](Continuation<void> c) {
    *timer = loop->schedule(10, false, [c]() mutable { c.resume(); });
  };
  co_await suspendWith<void>(arm);
}

TEST(TaskTest, StoppedTimerHoldingTheOnlyContinuationCleansUpTheTask) {
  ManualRunLoop loop;
  TimerHandle timer;
  int live = 0;
  spawn(loop, sleepOnTimer(&loop, &timer, &live));
  loop.runUntilIdle();
  ASSERT_EQ(live, 1);
  timer.invalidate();
  EXPECT_EQ(loop.activeTimerCount(), 0u);
  loop.runUntilIdle();
  EXPECT_EQ(live, 0);
}

TEST(TaskTest, StartFunctionThatThrowsContinuesTheTaskWithItsError) {
  ManualRunLoop loop;
  auto refusing = []() -> Task<int> {
    auto refuse = [](Continuation<int>) { throw std::runtime_error("could not start"); };
    co_return co_await suspendWith<int>(refuse);
  };
  EXPECT_THROW(runTask(loop, refusing()), std::runtime_error);
}

TEST(TaskTest, ContinuationResumedWithAnErrorThrowsInTheTask) {
  ManualRunLoop loop;
  auto immediate = []() -> Task<int> {
    auto deny = [](Continuation<int> c) {
      c.resumeThrowing(std::make_exception_ptr(std::runtime_error("denied")));
    };
    co_return co_await suspendWith<int>(deny);
  };
  EXPECT_THROW(runTask(loop, immediate()), std::runtime_error);
}

TEST(TaskTest, RunTaskReportsATaskThatIsStillSuspended) {
  ManualRunLoop loop;
  std::optional<Continuation<void>> keep;
  auto stuck = [](std::optional<Continuation<void>>* keep) -> Task<void> {
    auto hold = [keep](Continuation<void> c) { *keep = c; };
    co_await suspendWith<void>(hold);
  };
  EXPECT_THROW(runTask(loop, stuck(&keep)), std::logic_error);
}

struct Monitor {
  int refreshes = 0;
  int* refreshed;
  explicit Monitor(int* refreshed) : refreshed(refreshed) {}
  Task<void> refresh() {  // uses `this` after suspending
    co_await nextTurn();
    *refreshed = ++refreshes;
  }
};

TEST(TaskTest, SpawnWeaklyRunsOnlyWhileTheObjectExists) {
  ManualRunLoop loop;
  int refreshed = 0;
  auto monitor = std::make_shared<Monitor>(&refreshed);
  std::weak_ptr<Monitor> weak = monitor;
  auto refresh = [](std::shared_ptr<Monitor> m) { return m->refresh(); };
  spawnWeakly(loop, weak, refresh);
  loop.runUntilIdle();
  EXPECT_EQ(refreshed, 1);

  spawnWeakly(loop, weak, refresh);
  loop.post([&monitor] { monitor.reset(); });  // let go while the refresh is suspended
  loop.runUntilIdle();
  EXPECT_EQ(refreshed, 2);
  EXPECT_TRUE(weak.expired());

  monitor = std::make_shared<Monitor>(&refreshed);
  weak = monitor;
  spawnWeakly(loop, weak, refresh);
  monitor.reset();
  loop.runUntilIdle();
  EXPECT_EQ(refreshed, 2);
}

}  // namespace
}  // namespace bramblet
