#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Geometry.h"
#include "shell/flies/FlyPose.h"

namespace bramblet {

// The flies' motion as pure functions of a count, a seed and a time: the menu-bar flies
// that buzz in a 40 x 10 box under the can, and the pile's flies that circle the heap.
// Nothing is cached; every call recomputes from the seed.
namespace FlySwarm {

struct Cadence {
  int flies = 0;

  friend bool operator==(const Cadence&, const Cadence&) = default;
};

struct Shoo {
  double start = 0;  // on the caller's animation time base
  int visit = 0;     // id of the fly that was clicked
  Point from;        // that fly's centre at the click

  friend bool operator==(const Shoo&, const Shoo&) = default;
};

// One menu-bar fly's random parameters.
struct Wander {
  double period = 0;                    // seconds between hops
  double offset = 0;                    // seconds
  std::array<double, 4> frequencies{};  // hertz
  std::array<double, 4> phases{};       // radians
  std::uint64_t hopSeed = 0;

  friend bool operator==(const Wander&, const Wander&) = default;
};

struct HopOffset {
  double dx = 0;
  double dy = 0;

  friend bool operator==(const HopOffset&, const HopOffset&) = default;
};

// The three menu-bar flies at rest.
std::vector<FlyPose> stillPoses();

Wander flyParameters(int index, std::uint64_t seed);

// Hop target of period k (k may be negative) relative to the fly's home.
HopOffset hopOffset(std::int64_t period, std::uint64_t hopSeed);

// Where menu-bar fly index (0, 1 or 2) is at time t; throws std::out_of_range otherwise.
Point position(int index, const Wander& wander, double t);

// The menu-bar flies at t seconds since the visits started (at most three).
std::vector<FlyPose> poses(int count, std::uint64_t seed, const std::optional<Shoo>& shoo,
                           double t);

// The visible, unshooed fly within 5 points of the point, nearest first, earliest on ties.
std::optional<FlyPose> hitTest(const std::vector<FlyPose>& poses, Point point);

// The pile's flies circling rect, swooping out as far as bounds plus a margin.
// No rectangle (an empty union) gives no flies.
std::vector<FlyPose> orbit(int count, std::uint64_t seed, const std::optional<Rect>& rect,
                           const Rect& bounds, double t);

}  // namespace FlySwarm
}  // namespace bramblet
