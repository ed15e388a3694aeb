#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/async/ManualRunLoop.h"
#include "platform/async/Weak.h"

namespace bramblet {
namespace {

TEST(ManualRunLoopTest, PostsRunInOrderOnALaterTurnIncludingWorkTheyPost) {
  ManualRunLoop loop;
  std::vector<int> ran;
  loop.post([&] {
    ran.push_back(1);
    loop.post([&] { ran.push_back(3); });
  });
  loop.post([&] { ran.push_back(2); });
  EXPECT_TRUE(ran.empty());
  EXPECT_EQ(loop.runUntilIdle(), 3u);
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

TEST(ManualRunLoopTest, RepeatingTimerFiresAtEachIntervalWithoutDrift) {
  ManualRunLoop loop;
  std::vector<double> firedAt;
  auto timer = loop.schedule(60, true, [&] { firedAt.push_back(loop.now()); });
  loop.advance(180);
  EXPECT_EQ(firedAt, (std::vector<double>{60, 120, 180}));
  EXPECT_EQ(loop.now(), 180);
  loop.advance(59.5);
  EXPECT_EQ(firedAt.size(), 3u);
  loop.advance(0.5);
  EXPECT_EQ(firedAt.back(), 240);
}

TEST(ManualRunLoopTest, TimersFireInTimeOrderAndTiesInScheduleOrder) {
  ManualRunLoop loop;
  std::vector<std::string> fired;
  auto late = loop.schedule(10, false, [&] { fired.push_back("late"); });
  auto first = loop.schedule(5, false, [&] { fired.push_back("first"); });
  auto tie = loop.schedule(10, false, [&] { fired.push_back("tie"); });
  auto repeating = loop.schedule(4, true, [&] { fired.push_back("tick"); });
  loop.advance(10);
  EXPECT_EQ(fired, (std::vector<std::string>{"tick", "first", "tick", "late", "tie"}));
}

TEST(ManualRunLoopTest, OneShotFiresOnceAndWorkItPostsRunsBeforeTheNextTimer) {
  ManualRunLoop loop;
  std::vector<std::string> fired;
  auto once = loop.schedule(1, false, [&] {
    fired.push_back("once");
    loop.post([&] { fired.push_back("posted"); });
  });
  auto next = loop.schedule(2, false, [&] { fired.push_back("next"); });
  loop.advance(5);
  EXPECT_EQ(fired, (std::vector<std::string>{"once", "posted", "next"}));
  EXPECT_FALSE(once.isValid());
  EXPECT_EQ(loop.activeTimerCount(), 0u);
}

TEST(ManualRunLoopTest, TimerScheduledDuringAdvanceFiresWithinTheSameAdvance) {
  ManualRunLoop loop;
  std::vector<double> firedAt;
  TimerHandle inner;
  auto outer = loop.schedule(
      1, false, [&] { inner = loop.schedule(2, false, [&] { firedAt.push_back(loop.now()); }); });
  loop.advance(10);
  EXPECT_EQ(firedAt, (std::vector<double>{3}));
}

TEST(ManualRunLoopTest, InvalidatedOrDestroyedTimersStop) {
  ManualRunLoop loop;
  int selfStopping = 0, invalidated = 0, destroyed = 0;
  TimerHandle stopsItself;
  stopsItself = loop.schedule(1, true, [&] {
    if (++selfStopping == 2) stopsItself.invalidate();
  });
  auto handle = loop.schedule(1, true, [&] { ++invalidated; });
  auto scoped = std::make_unique<TimerHandle>(loop.schedule(1, true, [&] { ++destroyed; }));
  loop.advance(1);
  handle.invalidate();
  handle.invalidate();
  scoped.reset();
  loop.advance(5);
  EXPECT_EQ(selfStopping, 2);
  EXPECT_EQ(invalidated, 1);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(loop.activeTimerCount(), 0u);
}

TEST(ManualRunLoopTest, TimerOfAnOwnerThatIsGoneStops) {
  struct Poller {
    int polls = 0;
    TimerHandle timer;
  };
  ManualRunLoop loop;
  auto poller = std::make_shared<Poller>();
  int pollsSeen = 0;
  poller->timer =
      loop.schedule(180, true, weakly(poller, [&](Poller& p) { pollsSeen = ++p.polls; }));
  loop.advance(360);
  poller.reset();
  loop.advance(360);
  EXPECT_EQ(pollsSeen, 2);
  EXPECT_EQ(loop.activeTimerCount(), 0u);
}

TEST(ManualRunLoopTest, HandleOutlivingItsLoopIsHarmless) {
  TimerHandle handle;
  {
    ManualRunLoop loop;
    handle = loop.schedule(1, true, [] {});
  }
  EXPECT_FALSE(handle.isValid());
  handle.invalidate();
}

TEST(ManualRunLoopTest, RepeatingTimerWithoutIntervalIsRejected) {
  ManualRunLoop loop;
  EXPECT_THROW(loop.schedule(0, true, [] {}), std::invalid_argument);
}

}  // namespace
}  // namespace bramblet
