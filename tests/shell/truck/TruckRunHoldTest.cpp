#include <gtest/gtest.h>

#include "shell/truck/TruckRunHold.h"

namespace bramblet {
namespace {

using Phase = TruckRunFrame::Phase;

TruckRunHold holdAt(double canX) {
  return {{{Rect(canX, 3, 18, 18), Size{1440, 24}}, CanState::overflowing, CanState::empty},
          std::nullopt};
}

double liftOf(const TruckRunFrame& frame) { return 3 - frame.canRect.minY(); }

TEST(TruckRunHoldTest, HeldCanRestsUpThenReplaysTheBumpsForever) {
  for (const double canX : {100.0, 630.0}) {
    const auto hold = holdAt(canX);
    const double e = hold.timeline.extraTime();
    EXPECT_NEAR(hold.bumpLength(), 0.2, 1e-12);
    EXPECT_NEAR(hold.loopPeriod(), 1.2, 1e-12);
    EXPECT_EQ(hold.timelineTime(2.0 + e), 2.0 + e);
    EXPECT_EQ(hold.timelineTime(3.1 + e - 1e-9), 3.1 + e - 1e-9);
    EXPECT_EQ(hold.timelineTime(3.1 + e), 2.5 + e);  // held: the can never starts down
    EXPECT_EQ(hold.timelineTime(3.5 + e), 2.5 + e);
    EXPECT_NEAR(hold.timelineTime(4.05 + e), 2.85 + e, 1e-9);
    for (double t = 3.1 + e; t < 3.1 + e + 60; t += 0.013) {
      const auto frame = hold.frame(t);
      ASSERT_EQ(frame.phase, Phase::shake) << t;
      ASSERT_EQ(frame.canState, CanState::full) << t;
      ASSERT_EQ(frame.truckOrigin.x, canX + 14) << t;
      ASSERT_GE(liftOf(frame), 1 - 1e-9) << t;
    }
    // Resting: lift 3, no tilt, no marks.
    const auto resting = hold.frame(3.4 + e);
    EXPECT_NEAR(liftOf(resting), 3, 1e-12);
    EXPECT_EQ(resting.canTilt, 0);
    EXPECT_TRUE(resting.shakeMarks.empty());
  }
}

TEST(TruckRunHoldTest, ReleaseWhileRestingGoesOnAtOnce) {
  auto hold = holdAt(630);  // e = 1
  hold.resumeTime(4.5);     // m = 0.4
  ASSERT_TRUE(hold.resumeAt);
  EXPECT_EQ(*hold.resumeAt, 4.5);
  EXPECT_EQ(hold.timelineTime(4.5), 4.1);
  const auto frame = hold.frame(4.5);
  EXPECT_EQ(frame.phase, Phase::setDown);
  EXPECT_EQ(frame.canState, CanState::empty);
  EXPECT_NEAR(liftOf(frame), 3, 1e-12);
}

TEST(TruckRunHoldTest, ReleaseMidBumpWaitsForTheEndOfThatBump) {
  auto hold = holdAt(630);
  hold.resumeTime(5.05);  // m' = 0.35, in the second replayed bump
  ASSERT_TRUE(hold.resumeAt);
  EXPECT_NEAR(*hold.resumeAt, 5.1, 1e-9);
  EXPECT_EQ(hold.frame(5.08).phase, Phase::shake);
  EXPECT_EQ(hold.frame(5.1 + 1e-6).phase, Phase::setDown);
}

TEST(TruckRunHoldTest, ReleaseBeforeTheShakeEndsNeverLoops) {
  auto hold = holdAt(100);
  hold.resumeTime(1.0);
  ASSERT_TRUE(hold.resumeAt);
  EXPECT_EQ(*hold.resumeAt, 3.1);
  for (double t = 0; t < hold.timeline.duration() + 0.5; t += 0.0167) {
    ASSERT_EQ(hold.frame(t), hold.timeline.frame(t)) << t;
  }
  EXPECT_EQ(hold.frame(hold.timeline.duration()).phase, Phase::done);
}

TEST(TruckRunHoldTest, OnlyTheFirstReleaseCounts) {
  auto hold = holdAt(100);
  hold.resumeTime(3.5);
  hold.resumeTime(9.0);
  EXPECT_EQ(*hold.resumeAt, 3.5);
}

TEST(TruckRunHoldTest, AReleasedCanAlwaysGoesDownWithoutAJump) {
  for (double release = 3.1; release < 3.1 + 2.5; release += 0.0137) {
    auto hold = holdAt(100);
    hold.resumeTime(release);
    const double r = *hold.resumeAt;
    ASSERT_GE(r, release);
    ASSERT_LE(r, release + 0.6 + 1e-9);
    const auto before = hold.frame(r - 1e-9);
    const auto after = hold.frame(r + 1e-9);
    ASSERT_NEAR(liftOf(before), liftOf(after), 1e-5) << release;
    ASSERT_NEAR(before.canTilt, after.canTilt, 1e-5) << release;
    ASSERT_EQ(after.phase, Phase::setDown) << release;
  }
}

TEST(TruckRunHoldTest, FliesHangStillWhileHeld) {
  auto hold = holdAt(100);
  const auto still = hold.timeline.flyDots(3.1);
  EXPECT_FALSE(hold.freezesFlies(3.1 - 1e-9));
  for (const double t : {3.1, 3.2, 3.9, 4.6, 30.0}) {
    EXPECT_TRUE(hold.freezesFlies(t));
    EXPECT_EQ(hold.frame(t).flies, still) << t;
  }
  hold.resumeTime(30.0);
  EXPECT_FALSE(hold.freezesFlies(*hold.resumeAt));
  EXPECT_EQ(hold.frame(*hold.resumeAt + 0.5).flies, hold.timeline.flyDots(3.6));
}

}  // namespace
}  // namespace bramblet
