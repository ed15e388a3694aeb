#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <thread>
#include <vector>

#include "platform/desktop/QtRunLoop.h"
#include "tests/platform/desktop/DesktopTestEnvironment.h"

namespace bramblet {
namespace {

using testing::processEventsUntil;

TEST(QtRunLoop, PostedWorkRunsOnALaterTurnInOrderAlsoFromOtherThreads) {
  QtRunLoop loop;
  std::vector<int> ran;
  loop.post([&] { ran.push_back(1); });
  loop.post([&] {
    ran.push_back(2);
    loop.post([&] { ran.push_back(4); });
  });
  std::thread worker([&] { loop.post([&] { ran.push_back(3); }); });
  worker.join();
  EXPECT_TRUE(ran.empty());  // never inside post
  ASSERT_TRUE(processEventsUntil([&] { return ran.size() == 4; }));
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
}

TEST(QtRunLoop, OneShotFiresOnceAndRepeatingUntilInvalidatedFromItsOwnCallback) {
  QtRunLoop loop;
  int once = 0;
  int repeats = 0;
  TimerHandle oneShot = loop.schedule(0.005, false, [&] { ++once; });
  TimerHandle repeating;
  repeating = loop.schedule(0.005, true, [&] {
    if (++repeats == 3) repeating.invalidate();
  });
  ASSERT_TRUE(processEventsUntil([&] { return once == 1 && repeats == 3; }));
  EXPECT_FALSE(oneShot.isValid());
  EXPECT_FALSE(repeating.isValid());
  int later = 0;
  TimerHandle probe = loop.schedule(0.03, false, [&] { ++later; });
  ASSERT_TRUE(processEventsUntil([&] { return later == 1; }));
  EXPECT_EQ(once, 1);
  EXPECT_EQ(repeats, 3);
}

TEST(QtRunLoop, DroppedHandleStopsItsTimerAndMayOutliveTheLoop) {
  int fired = 0;
  TimerHandle survivor;
  {
    QtRunLoop loop;
    {
      TimerHandle dropped = loop.schedule(0.001, true, [&] { ++fired; });
    }
    survivor = loop.schedule(0.001, true, [&] { ++fired; });
    survivor.invalidate();
    int marker = 0;
    TimerHandle after = loop.schedule(0.02, false, [&] { ++marker; });
    ASSERT_TRUE(processEventsUntil([&] { return marker == 1; }));
    survivor = loop.schedule(1, false, [&] { ++fired; });
  }
  survivor.invalidate();  // the loop is gone
  EXPECT_EQ(fired, 0);
}

// Open menus and drags run nested event loops; the truck's clock must keep ticking in them.
TEST(QtRunLoop, TimersFireInsideANestedEventLoop) {
  QtRunLoop loop;
  int ticks = 0;
  QEventLoop nested;
  TimerHandle clock = loop.schedule(0.005, true, [&] {
    if (++ticks == 3) nested.quit();
  });
  QTimer::singleShot(2000, &nested, &QEventLoop::quit);  // a safety net only
  nested.exec();
  EXPECT_EQ(ticks, 3);
}

TEST(QtRunLoop, NowIsMonotonicSeconds) {
  QtRunLoop loop;
  const double start = loop.now();
  int fired = 0;
  TimerHandle timer = loop.schedule(0.02, false, [&] { ++fired; });
  ASSERT_TRUE(processEventsUntil([&] { return fired == 1; }));
  EXPECT_GE(loop.now() - start, 0.015);
  EXPECT_LT(loop.now() - start, 2.0);
}

}  // namespace
}  // namespace bramblet
