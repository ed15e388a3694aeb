#include <gtest/gtest.h>

#include <memory>

#include "platform/async/ManualRunLoop.h"
#include "platform/desktop/WallClockTimer.h"

namespace bramblet {
namespace {

// The wall clock follows the loop's monotonic time, plus whatever the test shifts it by
// (a sleep moves only the wall clock; so does the user setting the clock).
class WallClockTimerTest : public ::testing::Test {
 protected:
  Clock clock() {
    return [this] { return start.addingTimeInterval(loop.now() + shift); };
  }
  void startTimer(double secondsFromStart) {
    timer = std::make_unique<WallClockTimer>(
        loop, clock(), start.addingTimeInterval(secondsFromStart), [this] { ++fired; });
  }

  ManualRunLoop loop;
  Date start = Date(800'000'000);
  double shift = 0;
  int fired = 0;
  std::unique_ptr<WallClockTimer> timer;
};

TEST_F(WallClockTimerTest, FiresOnceAtItsMomentAndNotBefore) {
  startTimer(150);
  loop.advance(149.9);
  EXPECT_EQ(fired, 0);
  loop.advance(0.1);
  EXPECT_EQ(fired, 1);
  loop.advance(600);
  EXPECT_EQ(fired, 1);
}

TEST_F(WallClockTimerTest, ClockSetBackWhileWaitingNeverMakesItEarly) {
  startTimer(90);
  loop.advance(30);
  shift = -3600;  // the user sets the clock an hour back
  loop.advance(3600);
  EXPECT_EQ(fired, 0);
  loop.advance(60);
  EXPECT_EQ(fired, 1);
}

TEST_F(WallClockTimerTest, AfterASleepPastTheMomentItFiresWithinAMinute) {
  startTimer(7200);
  loop.advance(10);
  shift = 86'400;  // the machine slept a day: the loop's own time did not move
  loop.advance(WallClockTimer::longestWait);
  EXPECT_EQ(fired, 1);
}

TEST_F(WallClockTimerTest, TheCallbackMayDestroyTheTimer) {
  timer = std::make_unique<WallClockTimer>(loop, clock(), start.addingTimeInterval(5), [this] {
    timer.reset();
    ++fired;
  });
  loop.advance(10);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(timer, nullptr);
  EXPECT_EQ(loop.activeTimerCount(), 0u);
}

}  // namespace
}  // namespace bramblet
