#include <gtest/gtest.h>

#include <cmath>

#include "shell/truck/TruckRunTimeline.h"

namespace bramblet {
namespace {

using Phase = TruckRunFrame::Phase;

TruckRunTimeline timelineAt(double canX, double stripWidth = 1440, double canY = 3) {
  return {{Rect(canX, canY, 18, 18), Size{stripWidth, 24}}, CanState::overflowing, CanState::empty};
}

TEST(TruckRunTimelineTest, ShortDriveEasesInOverTwoSeconds) {
  const auto run = timelineAt(100);
  EXPECT_EQ(run.driveDistance(), 158);
  EXPECT_EQ(run.extraTime(), 0);
  EXPECT_EQ(run.truckOrigin(0).x, -44);
  EXPECT_DOUBLE_EQ(run.truckOrigin(1).x, -44 + 158 * 0.75);
  EXPECT_DOUBLE_EQ(run.driveInX(2.0 - 1e-12), 114);
  EXPECT_EQ(run.truckOrigin(2.0).x, 114);
  // Centred on the can's middle line, bouncing half a point up on every other 1/12 s.
  EXPECT_EQ(run.truckOrigin(0.04).y, 12 - 11 - 0.5);
  EXPECT_EQ(run.truckOrigin(0.12).y, 12 - 11);
  EXPECT_EQ(run.truckOrigin(1.79).y, 12 - 11);  // no bounce in the last 0.2 s
  EXPECT_EQ(run.truckOrigin(2.5).y, 12 - 11);
}

TEST(TruckRunTimelineTest, LongDriveRunsAtConstantSpeedFirstAndShiftsEveryBoundary) {
  const auto run = timelineAt(630);
  EXPECT_EQ(run.driveDistance(), 688);
  EXPECT_EQ(run.extraTime(), 1);
  EXPECT_EQ(run.driveInX(0.5), 128);
  EXPECT_EQ(run.driveInX(1), 300);
  EXPECT_DOUBLE_EQ(run.driveInX(2), 300 + 344 * 0.75);
  EXPECT_DOUBLE_EQ(run.driveInX(3.0 - 1e-12), 644);
  EXPECT_EQ(run.truckOrigin(3.0).x, 644);
  // The ease-out starts at the constant part's 344 points per second.
  const double h = 1e-6;
  EXPECT_NEAR((run.driveInX(1 + h) - run.driveInX(1)) / h, 344, 1e-3);
  EXPECT_NEAR((run.driveInX(1) - run.driveInX(1 - h)) / h, 344, 1e-3);
  EXPECT_EQ(run.phase(3.5 - 1e-9), Phase::lift);
  EXPECT_EQ(run.phase(3.5), Phase::shake);
  EXPECT_EQ(run.phase(4.1), Phase::setDown);
}

TEST(TruckRunTimelineTest, PhasesAndCanPicturesChangeAtTheirLowerBounds) {
  for (const double canX : {100.0, 630.0}) {
    const auto run = timelineAt(canX);
    const double e = run.extraTime();
    struct Case {
      double t;
      Phase phase;
      CanState can;
    };
    const Case cases[] = {
        {-1, Phase::driveIn, CanState::overflowing},
        {0, Phase::driveIn, CanState::overflowing},
        {2.0 + e, Phase::parked, CanState::full},
        {2.2 + e, Phase::lift, CanState::full},
        {2.5 + e, Phase::shake, CanState::full},
        {3.1 + e, Phase::setDown, CanState::empty},
        {3.35 + e, Phase::pullAway, CanState::empty},
        {run.duration(), Phase::done, CanState::empty},
    };
    for (const auto& c : cases) {
      EXPECT_EQ(run.phase(c.t), c.phase) << canX << " at " << c.t;
      EXPECT_EQ(run.canState(c.t), c.can) << canX << " at " << c.t;
    }
    EXPECT_EQ(run.phase(run.duration() - 1e-9), Phase::pullAway);
  }
}

TEST(TruckRunTimelineTest, DurationBringsTheTruckTwoPointsPastTheRightEdge) {
  struct Case {
    double canX;
    double width;
  };
  for (const Case c : {Case{100, 1440}, Case{100, 300}, Case{630, 1440}}) {
    const auto run = timelineAt(c.canX, c.width);
    EXPECT_NEAR(run.truckOrigin(run.duration() - 0.1).x, c.width + 2, 1e-9)
        << c.canX << " in " << c.width;
  }
  // Parked past the right edge: the last fly keyframe sets the length.
  const auto offEdge = timelineAt(1440);
  EXPECT_DOUBLE_EQ(offEdge.duration(), 3.35 + offEdge.extraTime() + std::sqrt(0.46) + 0.1);
  const auto nearEdge = timelineAt(1420);  // a = 6: sqrt(0.08) is shorter than sqrt(0.46)
  EXPECT_DOUBLE_EQ(nearEdge.duration(), 3.35 + nearEdge.extraTime() + std::sqrt(0.46) + 0.1);
}

TEST(TruckRunTimelineTest, TruckLiftAndTiltHaveNoJumpAtAnyBoundary) {
  for (const double canX : {100.0, 630.0, 1300.0}) {
    const auto run = timelineAt(canX);
    const double e = run.extraTime();
    const double boundaries[] = {e,       1.8 + e, 2.0 + e,  2.2 + e,        2.5 + e,       2.7 + e,
                                 2.9 + e, 3.1 + e, 3.35 + e, 3.35 + e + 1.5, run.duration()};
    for (const double b : boundaries) {
      const auto before = run.frame(b - 1e-9);
      const auto after = run.frame(b + 1e-9);
      EXPECT_NEAR(before.truckOrigin.x, after.truckOrigin.x, 1e-5) << canX << " at " << b;
      EXPECT_NEAR(before.canRect.minY(), after.canRect.minY(), 1e-5) << canX << " at " << b;
      EXPECT_NEAR(before.canTilt, after.canTilt, 1e-5) << canX << " at " << b;
    }
  }
}

TEST(TruckRunTimelineTest, CanIsLiftedShakenAndSetDown) {
  const auto run = timelineAt(630);  // e = 1
  struct Case {
    double t;
    double lift;
    double tilt;
  };
  const Case cases[] = {
      {3.0, 0, 0},  {3.2, 0, 0},  {3.35, 3 * (1 - 0.125), 0},
      {3.5, 3, 0},  {3.6, 1, -7}, {3.8, 1, -7},
      {4.0, 1, -7}, {4.1, 3, 0},  {4.225, 3 * 0.75, 0},
      {4.35, 0, 0},
  };
  for (const auto& c : cases) {
    const auto frame = run.frame(c.t);
    EXPECT_NEAR(frame.canRect.minY(), 3 - c.lift, 1e-9) << c.t;
    EXPECT_NEAR(frame.canTilt, c.tilt, 1e-9) << c.t;
    EXPECT_EQ(frame.canRect.size, (Size{18, 18}));
  }
}

TEST(TruckRunTimelineTest, ShakeMarksShowNearTheCrestOfEachBump) {
  const auto run = timelineAt(100);
  int appearances = 0;
  bool showing = false;
  for (double t = 2.0; t < 3.5; t += 0.001) {
    const auto marks = run.shakeMarks(t);
    EXPECT_EQ(!marks.empty(), run.shakeWave(t) > 0.6) << t;
    if (!marks.empty() && !showing) ++appearances;
    showing = !marks.empty();
  }
  EXPECT_EQ(appearances, 3);
  EXPECT_EQ(run.shakeMarks(2.6), (std::vector<Rect>{Rect(94, 1.5, 3, 1.1), Rect(94, 6.5, 3, 1.1),
                                                    Rect(94, 11.5, 3, 1.1)}));
}

TEST(TruckRunTimelineTest, PuffsFadeInAndOutBehindTheLeavingTruck) {
  const auto run = timelineAt(100);
  const double k1 = run.pullAwayStart() + std::sqrt(0.12);
  const double k3 = run.pullAwayStart() + std::sqrt(0.46);
  struct Case {
    double t;
    std::optional<double> alpha;
  };
  const Case cases[] = {
      {k1 - 0.1 - 1e-9, std::nullopt},
      {k1 - 0.08, 0.5},
      {k1, 1},
      {k1 + 0.08, 0.5},
      {k1 + 0.12, std::nullopt},
      {k3 - 0.07 + 0.02, 0.5},
      {k3 + 0.13, 0.5},
      {k3 + 0.17, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto puffs = run.puffs(c.t);
    ASSERT_EQ(puffs.size(), c.alpha ? 1u : 0u) << c.t;
    if (!c.alpha) continue;
    EXPECT_NEAR(puffs[0].alpha, *c.alpha, 1e-9) << c.t;
    EXPECT_EQ(puffs[0].diameter, 10);
    EXPECT_EQ(puffs[0].origin, (Point{run.truckOrigin(c.t).x - 10, 13}));
  }
}

TEST(TruckRunTimelineTest, FliesSitOnTheCanThenScatterAndFade) {
  const auto run = timelineAt(630, 1440, 10);
  const double e = run.extraTime();
  const double k3 = run.pullAwayStart() + std::sqrt(0.46);
  EXPECT_EQ(run.flyDots(-0.01).size(), 0u);
  const auto start = run.flyDots(0);
  ASSERT_EQ(start.size(), 2u);
  EXPECT_EQ(start[0], (TruckRunFrame::Dot{{632, 3.5}, 2.2, 1}));
  EXPECT_NEAR(start[1].origin.x, 643 + 0.4 * std::sin(M_PI * 1.7), 1e-12);
  EXPECT_EQ(start[1].origin.y, 5.5);
  EXPECT_EQ(run.flyDots(2.8 + e - 1e-9).size(), 2u);
  const auto joining = run.flyDots(2.8 + e);
  ASSERT_EQ(joining.size(), 3u);
  EXPECT_EQ(joining[2].alpha, 0);
  EXPECT_NEAR(run.flyDots(2.95 + e)[2].alpha, 1, 1e-12);
  const auto leaving = run.flyDots(k3 - 1e-6);
  ASSERT_EQ(leaving.size(), 3u);
  EXPECT_NEAR(leaving[2].origin.x, 630 - 60, 1e-6);
  EXPECT_NEAR(leaving[2].alpha, 0, 1e-6);
  EXPECT_TRUE(run.flyDots(k3).empty());
  EXPECT_TRUE(run.flyDots(k3 + 5).empty());
}

TEST(TruckRunTimelineTest, ACanNearTheTopOfTheStripSqueezesTheFlies) {
  struct Case {
    double canY;
    double scale;
  };
  for (const Case c : {Case{0, 0}, Case{0.5, 0}, Case{5.25, 0.5}, Case{10, 1}, Case{14, 1}}) {
    const auto dots = timelineAt(100, 1440, c.canY).flyDots(0);
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_NEAR(dots[0].origin.y, c.canY - 6.5 * c.scale, 1e-12) << c.canY;
    EXPECT_NEAR(dots[1].origin.y, c.canY - 4.5 * c.scale, 1e-12) << c.canY;
  }
}

TEST(TruckRunTimelineTest, FramesAreAssembledFromTheirPartsAndRepeatExactly) {
  const auto run = timelineAt(630);
  const auto copy = timelineAt(630);
  for (double t = -0.5; t < run.duration() + 0.5; t += 0.0167) {
    const auto frame = run.frame(t);
    ASSERT_EQ(frame, copy.frame(t)) << t;
    EXPECT_EQ(frame.phase, run.phase(t));
    EXPECT_EQ(frame.truckOrigin, run.truckOrigin(t));
    EXPECT_EQ(frame.truckAlpha, 1);
    EXPECT_EQ(frame.canRect, run.layout.canRect.offsetBy(0, -run.liftOffset(t)));
    EXPECT_EQ(frame.flies, run.flyDots(t));
    EXPECT_EQ(frame.puffs, run.puffs(t));
  }
}

TEST(TruckRunTimelineTest, PhaseRawValuesAreTheCaseNames) {
  const char* names[] = {"driveIn", "parked", "lift", "shake", "setDown", "pullAway", "done"};
  ASSERT_EQ(TruckRunFrame::allPhases.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(rawValue(TruckRunFrame::allPhases[i]), names[i]);
    EXPECT_EQ(fromRawValue<Phase>(names[i]), TruckRunFrame::allPhases[i]);
  }
  EXPECT_EQ(fromRawValue<Phase>("Done"), std::nullopt);
}

}  // namespace
}  // namespace bramblet
