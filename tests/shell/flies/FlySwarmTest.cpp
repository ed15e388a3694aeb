#include <gtest/gtest.h>

#include <cmath>

#include "shell/flies/FlySwarm.h"
#include "shell/flies/SplitMix64.h"

namespace bramblet {
namespace {

using Glyph = FlyPose::Glyph;

constexpr std::uint64_t seed = 0x666C696573;

TEST(SplitMix64Test, MatchesThePublishedReferenceForStateZero) {
  SplitMix64 random(0);
  EXPECT_EQ(random.next(), 0xE220A8397B1DCDAFull);
  EXPECT_EQ(random.next(), 0x6E789E6AA1B965F4ull);
}

TEST(SplitMix64Test, UnitDrawsUseTheTop53Bits) {
  SplitMix64 random(0);
  EXPECT_EQ(random.nextUnit(), static_cast<double>(0xE220A8397B1DCDAFull >> 11) / 0x1.0p53);
  SplitMix64 wrapping(~0ull);  // the state wraps past 2^64 on the first draw
  for (int i = 0; i < 1000; ++i) {
    const double u = wrapping.nextUnit();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
}

TEST(FlySwarmTest, StillPosesRestAtTheHomePoints) {
  const auto still = FlySwarm::stillPoses();
  ASSERT_EQ(still.size(), 3u);
  const Point homes[] = {{14.5, 4.5}, {20.5, 6.5}, {26, 4}};
  const double facings[] = {1, 1, -1};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(still[i], (FlyPose{i, homes[i], Glyph::wingsDown, 1, facings[i], true, 0.7, true}));
  }
}

TEST(FlySwarmTest, ParametersStayInTheirRanges) {
  for (int i = 0; i < 3; ++i) {
    for (std::uint64_t s : {std::uint64_t{0}, seed, ~std::uint64_t{0}}) {
      const auto w = FlySwarm::flyParameters(i, s);
      EXPECT_GE(w.period, 0.7);
      EXPECT_LT(w.period, 1.5);
      EXPECT_GE(w.offset, 0.0);
      EXPECT_LT(w.offset, w.period);
      for (double f : w.frequencies) EXPECT_TRUE(f >= 1.3 && f < 3.7) << f;
      for (double p : w.phases) EXPECT_TRUE(p >= 0 && p < 2 * M_PI) << p;
    }
  }
  EXPECT_NE(FlySwarm::flyParameters(0, seed), FlySwarm::flyParameters(1, seed));
}

TEST(FlySwarmTest, HopOffsetOfPeriodMinusOneWrapsLikeUnsignedArithmetic) {
  const std::uint64_t hopSeed = FlySwarm::flyParameters(0, seed).hopSeed;
  SplitMix64 random(hopSeed - 0xBF58476D1CE4E5B9ull);  // hopSeed + (2^64 - 1) x constant
  const double ux = random.nextUnit();
  const double uy = random.nextUnit();
  EXPECT_EQ(FlySwarm::hopOffset(-1, hopSeed),
            (FlySwarm::HopOffset{(2 * ux - 1) * 3.5, (2 * uy - 1) * 2.2}));
  for (std::int64_t k = -5; k < 200; ++k) {
    const auto hop = FlySwarm::hopOffset(k, hopSeed);
    ASSERT_LE(std::abs(hop.dx), 3.5);
    ASSERT_LE(std::abs(hop.dy), 2.2);
  }
}

TEST(FlySwarmTest, PositionStaysNearHomeWithYClampedOverALongTime) {
  for (int i = 0; i < 3; ++i) {
    const auto wander = FlySwarm::flyParameters(i, seed);
    const double homeX = FlySwarm::stillPoses()[i].center.x;
    for (double t = -1; t < 600; t += 0.0371) {
      const Point p = FlySwarm::position(i, wander, t);
      ASSERT_GE(p.y, 1.8) << t;
      ASSERT_LE(p.y, 13.0) << t;
      ASSERT_LE(std::abs(p.x - homeX), 3.5 + 1.1) << t;
    }
  }
  EXPECT_THROW(FlySwarm::position(3, FlySwarm::flyParameters(3, seed), 1), std::out_of_range);
}

TEST(FlySwarmTest, PositionHasNoJumpAtAHop) {
  const auto wander = FlySwarm::flyParameters(1, seed);
  // The first hop after t = 0: (offset + t) / period reaches 1.
  const double hop = wander.period - wander.offset;
  const Point before = FlySwarm::position(1, wander, hop - 1e-7);
  const Point after = FlySwarm::position(1, wander, hop + 1e-7);
  EXPECT_NEAR(before.x, after.x, 1e-4);
  EXPECT_NEAR(before.y, after.y, 1e-4);
}

TEST(FlySwarmTest, FliesFadeInOneAfterAnother) {
  struct Case {
    double t;
    std::vector<int> ids;
    std::vector<double> alphas;
  };
  const Case cases[] = {
      {0.0, {}, {}},
      {0.3, {}, {}},
      {0.45, {0}, {0.5}},
      {0.8, {0, 1}, {1, 0.5}},
      {1.3, {0, 1, 2}, {1, 1, 1}},
      {50, {0, 1, 2}, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    const auto poses = FlySwarm::poses(3, seed, std::nullopt, c.t);
    ASSERT_EQ(poses.size(), c.ids.size()) << "t = " << c.t;
    for (size_t k = 0; k < poses.size(); ++k) {
      EXPECT_EQ(poses[k].id, c.ids[k]);
      EXPECT_NEAR(poses[k].alpha, c.alphas[k], 1e-12) << "t = " << c.t;
      EXPECT_EQ(poses[k].scale, 0.7);
      EXPECT_TRUE(poses[k].barInk && poses[k].front);
    }
  }
}

TEST(FlySwarmTest, CountIsCappedAtThreeAndZeroGivesNone) {
  EXPECT_EQ(FlySwarm::poses(7, seed, std::nullopt, 5).size(), 3u);
  EXPECT_TRUE(FlySwarm::poses(0, seed, std::nullopt, 5).empty());
  EXPECT_TRUE(FlySwarm::poses(-2, seed, std::nullopt, 5).empty());
  EXPECT_EQ(FlySwarm::poses(1, seed, std::nullopt, 5).size(), 1u);
}

TEST(FlySwarmTest, WingsBeatOnTheFrameNumberRoundedHalfAwayFromZero) {
  struct Case {
    double frame;  // 30 t
    Glyph glyph;
  };
  const Case cases[] = {
      {42, Glyph::wingsUp},   {43, Glyph::wingsDown},
      {42.4, Glyph::wingsUp}, {42.5, Glyph::wingsDown},  // rounds to 43, not to the even 42
      {43.5, Glyph::wingsUp},
  };
  for (const auto& c : cases) {
    const double t = c.frame / 30;
    ASSERT_EQ(30 * t, c.frame);
    EXPECT_EQ(FlySwarm::poses(1, seed, std::nullopt, t)[0].glyph, c.glyph) << c.frame;
  }
}

TEST(FlySwarmTest, FacingFollowsTheLastFifthOfASecond) {
  for (double t = 1.3; t < 5; t += 0.1) {
    for (const FlyPose& pose : FlySwarm::poses(3, seed, std::nullopt, t)) {
      const auto wander = FlySwarm::flyParameters(pose.id, seed);
      const double moved = pose.center.x - FlySwarm::position(pose.id, wander, t - 0.2).x;
      EXPECT_EQ(pose.facing, moved >= 0 ? 1 : -1);
    }
  }
}

TEST(FlySwarmTest, SameInputsGiveIdenticalPosesAndAnotherSeedMovesEveryFly) {
  const auto first = FlySwarm::poses(3, seed, std::nullopt, 7.25);
  EXPECT_EQ(first, FlySwarm::poses(3, seed, std::nullopt, 7.25));
  const auto other = FlySwarm::poses(3, seed + 1, std::nullopt, 7.25);
  ASSERT_EQ(other.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_NE(first[i].center, other[i].center);
}

TEST(FlySwarmTest, ShooSendsFliesOutwardFromTheBoxMiddle) {
  const double start = 4;
  const FlySwarm::Shoo shoo{start, 0, {12, 5}};
  const auto atStart = FlySwarm::poses(3, seed, shoo, start);
  const auto halfWay = FlySwarm::poses(3, seed, shoo, start + 0.5 * 0.45);
  ASSERT_EQ(halfWay.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const Point base =
        i == 0 ? Point{12, 5} : FlySwarm::position(i, FlySwarm::flyParameters(i, seed), start);
    const double direction = base.x < 20 ? -1 : 1;
    EXPECT_EQ(atStart[i].center, base);
    EXPECT_EQ(halfWay[i].glyph, Glyph::shoo);
    EXPECT_EQ(halfWay[i].facing, direction);
    EXPECT_NEAR(halfWay[i].center.x, base.x + direction * 7.5, 1e-9);
    EXPECT_NEAR(halfWay[i].center.y, base.y - 1.875, 1e-9);
    EXPECT_NEAR(halfWay[i].alpha, 0.75, 1e-12);
  }
  EXPECT_EQ(halfWay[0].facing, -1);  // the clicked fly at x = 12 goes left
  EXPECT_FALSE(FlySwarm::poses(3, seed, shoo, start + 0.45 - 1e-9).empty());
  EXPECT_TRUE(FlySwarm::poses(3, seed, shoo, start + 0.45).empty());
  EXPECT_TRUE(FlySwarm::poses(3, seed, shoo, start + 10).empty());
}

FlyPose flyAt(int id, Point center, Glyph glyph = Glyph::wingsUp, double alpha = 1) {
  return {id, center, glyph, alpha, 1, true, 0.7, true};
}

TEST(FlySwarmTest, HitTestTakesTheNearestVisibleFlyWithinFivePoints) {
  const std::vector<FlyPose> poses = {
      flyAt(0, {10, 5}),
      flyAt(1, {14, 5}),
      flyAt(2, {30, 20}, Glyph::shoo),
      flyAt(3, {50, 20}, Glyph::wingsDown, 0),
  };
  struct Case {
    Point point;
    std::optional<int> id;
  };
  const Case cases[] = {
      {{12, 5}, 0},               // equally near 0 and 1: the earlier one
      {{13.5, 5}, 1},             // nearest
      {{5, 5}, 0},                // exactly 5 points away still hits
      {{4.99, 5}, std::nullopt},  // 5.01 points does not
      {{31, 20}, std::nullopt},   // a fly being shooed
      {{50, 20}, std::nullopt},   // an invisible fly
  };
  for (const auto& c : cases) {
    const auto hit = FlySwarm::hitTest(poses, c.point);
    EXPECT_EQ(hit ? std::optional<int>(hit->id) : std::nullopt, c.id)
        << c.point.x << ", " << c.point.y;
  }
  EXPECT_FALSE(FlySwarm::hitTest({}, {0, 0}));
}

const Rect pileBounds(-16, -40, 360, 480);
const Rect heap(60, 200, 200, 120);

TEST(FlySwarmTest, OrbitNeedsFliesAndARectangle) {
  EXPECT_TRUE(FlySwarm::orbit(0, seed, heap, pileBounds, 3).empty());
  EXPECT_TRUE(FlySwarm::orbit(-1, seed, heap, pileBounds, 3).empty());
  EXPECT_TRUE(FlySwarm::orbit(3, seed, std::nullopt, pileBounds, 3).empty());
  // A rectangle of zero size is still a rectangle: the flies circle its point.
  EXPECT_EQ(FlySwarm::orbit(3, seed, Rect(100, 100, 0, 0), pileBounds, 3).size(), 3u);
}

TEST(FlySwarmTest, OrbitFadesInTogetherAndBeatsWingsAlternately) {
  const auto early = FlySwarm::orbit(4, seed, heap, pileBounds, 0.3);
  ASSERT_EQ(early.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(early[i].id, i);
    EXPECT_NEAR(early[i].alpha, 0.5, 1e-12);
    EXPECT_EQ(early[i].scale, 1);
    EXPECT_FALSE(early[i].barInk);
    // frame floor(9) = 9 is odd: fly 0 wings down, fly 1 wings up ...
    EXPECT_EQ(early[i].glyph, i % 2 == 0 ? Glyph::wingsDown : Glyph::wingsUp);
  }
  EXPECT_EQ(FlySwarm::orbit(1, seed, heap, pileBounds, 0)[0].alpha, 0);
  EXPECT_EQ(FlySwarm::orbit(1, seed, heap, pileBounds, 0.6)[0].alpha, 1);
}

TEST(FlySwarmTest, OrbitStaysWithinReachOfTheBoundsAndSwoopsOutside) {
  // The heap is centred in the bounds, so a centre is at most 12 points off the middle and
  // a swoop reaches at most the far side plus 14 points from it.
  const Rect bounds(0, 0, 360, 480);
  const Rect centred(80, 200, 200, 120);
  const double maxOut = 2 * 12 + 14 + 1.2;
  bool leftTheBounds = false;
  for (double t = 0; t < 120; t += 1.0 / 30) {
    for (const FlyPose& pose : FlySwarm::orbit(5, seed, centred, bounds, t)) {
      ASSERT_GE(pose.center.x, bounds.minX() - maxOut) << t;
      ASSERT_LE(pose.center.x, bounds.maxX() + maxOut) << t;
      ASSERT_GE(pose.center.y, centred.minY() + (0.3 - 0.34) * centred.height() - 3.8) << t;
      ASSERT_LE(pose.center.y, centred.minY() + (0.45 + 0.34) * centred.height() + 3.8) << t;
      if (pose.center.x < bounds.minX() || pose.center.x > bounds.maxX()) {
        leftTheBounds = true;
        EXPECT_TRUE(pose.front) << "a swooping fly passes in front of the heap";
      }
    }
  }
  EXPECT_TRUE(leftTheBounds);
}

TEST(FlySwarmTest, OrbitIsDeterministicAndSeeded) {
  const auto first = FlySwarm::orbit(4, seed, heap, pileBounds, 12.5);
  EXPECT_EQ(first, FlySwarm::orbit(4, seed, heap, pileBounds, 12.5));
  const auto other = FlySwarm::orbit(4, seed ^ 1, heap, pileBounds, 12.5);
  for (int i = 0; i < 4; ++i) EXPECT_NE(first[i].center, other[i].center);
}

}  // namespace
}  // namespace bramblet
