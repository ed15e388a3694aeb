#include "shell/flies/FlySwarm.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "shell/flies/SplitMix64.h"

namespace bramblet::FlySwarm {
namespace {

constexpr double pi = std::numbers::pi;
constexpr double menuBarScale = 0.7;
constexpr double boxMiddleX = 20;
constexpr double shooLength = 0.45;

constexpr std::array<Point, 3> homes = {{{14.5, 4.5}, {20.5, 6.5}, {26, 4}}};

FlyPose menuBarPose(int id, Point center, FlyPose::Glyph glyph, double alpha, double facing) {
  return {id, center, glyph, alpha, facing, true, menuBarScale, true};
}

bool isEven(double frame) { return std::fmod(frame, 2.0) == 0.0; }

std::vector<FlyPose> visitingPoses(int count, std::uint64_t seed, double t) {
  const auto glyph =
      isEven(std::round(30 * t)) ? FlyPose::Glyph::wingsUp : FlyPose::Glyph::wingsDown;
  std::vector<FlyPose> result;
  result.reserve(count);
  for (int i = 0; i < count; ++i) {
    const double alpha = std::clamp((t - (0.3 + 0.35 * i)) / 0.3, 0.0, 1.0);
    if (alpha == 0) continue;
    const Wander wander = flyParameters(i, seed);
    const Point now = position(i, wander, t);
    const Point before = position(i, wander, t - 0.2);
    result.push_back(menuBarPose(i, now, glyph, alpha, now.x - before.x >= 0 ? 1 : -1));
  }
  return result;
}

std::vector<FlyPose> shooedPoses(int count, std::uint64_t seed, const Shoo& shoo, double t) {
  const double r = (t - shoo.start) / shooLength;
  if (r >= 1) return {};
  const double rc = std::clamp(r, 0.0, 1.0);
  const double d = 30 * rc * rc;
  const double alpha = 1 - std::max(r, 0.0) * std::max(r, 0.0);
  std::vector<FlyPose> result;
  result.reserve(count);
  for (int i = 0; i < count; ++i) {
    const Point base =
        i == shoo.visit ? shoo.from : position(i, flyParameters(i, seed), shoo.start);
    const double direction = base.x < boxMiddleX ? -1 : 1;
    result.push_back(menuBarPose(i, {base.x + direction * d, base.y - d / 4}, FlyPose::Glyph::shoo,
                                 alpha, direction));
  }
  return result;
}

// One pile fly's loop, drawn from its own generator.
struct Loop {
  double lapTime;
  double phase;
  double widthFactor;
  double heightFactor;
  double centreShift;
  double centreHeightFactor;
  std::int64_t swoopCycle;
  std::int64_t swoopLap;
  bool reversed;
  double wobbleFrequency;
  double wobblePhase;
};

Loop loopParameters(int index, int count, std::uint64_t seed) {
  SplitMix64 random(seed + static_cast<std::uint64_t>(index + 1) * 0xD1B54A32D192ED03ull);
  Loop loop{};
  loop.lapTime = 3.6 + 1.6 * random.nextUnit();
  loop.phase = -0.4 + 0.8 * random.nextUnit() + 2 * pi * index / count;
  loop.widthFactor = 0.55 + 0.3 * random.nextUnit();
  loop.heightFactor = 0.22 + 0.12 * random.nextUnit();
  loop.centreShift = -12 + 24 * random.nextUnit();
  loop.centreHeightFactor = 0.3 + 0.15 * random.nextUnit();
  loop.swoopCycle = 3 + static_cast<std::int64_t>(std::floor(3 * random.nextUnit()));
  loop.swoopLap = static_cast<std::int64_t>(
      std::floor(static_cast<double>(loop.swoopCycle) * random.nextUnit()));
  loop.reversed = random.nextUnit() >= 0.5;
  loop.wobbleFrequency = 2.6 + random.nextUnit();
  loop.wobblePhase = 2 * pi * random.nextUnit();
  return loop;
}

FlyPose orbitPose(int index, int count, std::uint64_t seed, const Rect& rect, const Rect& bounds,
                  double t, std::int64_t frame, double fade) {
  const Loop loop = loopParameters(index, count, seed);
  const double direction = index % 2 == 0 ? 1 : -1;
  const double angle = 2 * pi * t / loop.lapTime + loop.phase;
  const auto lap = static_cast<std::int64_t>(std::floor(angle / (2 * pi)));
  const double a = direction * angle + (loop.reversed ? pi : 0);
  const double bulge = std::max(-std::cos(angle - 2 * pi * lap), 0.0);
  const double swoop = lap % loop.swoopCycle == loop.swoopLap ? bulge * bulge * bulge * bulge : 0.0;

  const double rx = rect.width() / 2 * loop.widthFactor;
  const double ry = rect.height() * loop.heightFactor;
  const double cx = rect.midX() + loop.centreShift;
  const double cy = rect.minY() + loop.centreHeightFactor * rect.height();
  const double reach = std::max(cx - bounds.minX(), bounds.maxX() - cx) + 14;

  const double x = cx + std::cos(a) * (rx + std::max(reach - rx, 0.0) * swoop) +
                   1.2 * std::sin(7 * t + loop.phase);
  const double y = cy + ry * (1 - 0.4 * swoop) * std::sin(a) +
                   3 * std::sin(loop.wobbleFrequency * t + loop.wobblePhase) +
                   0.8 * std::sin(loop.phase + 11 * t);
  const auto glyph = (frame + index) % 2 == 0 ? FlyPose::Glyph::wingsUp : FlyPose::Glyph::wingsDown;
  const double facing = -direction * std::sin(a) >= 0 ? 1 : -1;
  const bool front = swoop > 0.05 || std::sin(a) > 0;
  return {index, {x, y}, glyph, fade, facing, front, 1.0, false};
}

}  // namespace

std::vector<FlyPose> stillPoses() {
  const auto still = [](int id, double facing) {
    return menuBarPose(id, homes[id], FlyPose::Glyph::wingsDown, 1, facing);
  };
  return {still(0, 1), still(1, 1), still(2, -1)};
}

Wander flyParameters(int index, std::uint64_t seed) {
  SplitMix64 random(seed + static_cast<std::uint64_t>(index + 1) * SplitMix64::gamma);
  Wander wander;
  wander.period = 0.7 + 0.8 * random.nextUnit();
  wander.offset = random.nextUnit() * wander.period;
  for (double& frequency : wander.frequencies) frequency = 1.3 + 2.4 * random.nextUnit();
  for (double& phase : wander.phases) phase = 2 * pi * random.nextUnit();
  wander.hopSeed = random.next();
  return wander;
}

HopOffset hopOffset(std::int64_t period, std::uint64_t hopSeed) {
  // Two's complement: period -1 multiplies as 2^64 - 1, wrapping like the rest.
  SplitMix64 random(hopSeed + static_cast<std::uint64_t>(period) * 0xBF58476D1CE4E5B9ull);
  const double ux = random.nextUnit();
  const double uy = random.nextUnit();
  return {(2 * ux - 1) * 3.5, (2 * uy - 1) * 2.2};
}

Point position(int index, const Wander& wander, double t) {
  const Point home = homes.at(index);
  const double n = (wander.offset + t) / wander.period;
  const double k = std::floor(n);
  const double since = wander.period * (n - k);
  const double m = std::clamp(since / 0.1, 0.0, 1.0);
  const double ease = 1 - (1 - m) * (1 - m);
  const auto period = static_cast<std::int64_t>(k);
  const HopOffset previous = hopOffset(period - 1, wander.hopSeed);
  const HopOffset current = hopOffset(period, wander.hopSeed);
  const double hopX = previous.dx + (current.dx - previous.dx) * ease;
  const double hopY = previous.dy + (current.dy - previous.dy) * ease;

  const auto& f = wander.frequencies;
  const auto& p = wander.phases;
  const double x =
      home.x + hopX +
      1.1 * (0.6 * std::sin(2 * pi * f[0] * t + p[0]) + 0.4 * std::sin(2 * pi * f[1] * t + p[1]));
  const double y =
      home.y + hopY +
      0.9 * (0.6 * std::sin(2 * pi * f[2] * t + p[2]) + 0.4 * std::sin(2 * pi * f[3] * t + p[3]));
  return {x, std::clamp(y, 1.8, 13.0)};
}

std::vector<FlyPose> poses(int count, std::uint64_t seed, const std::optional<Shoo>& shoo,
                           double t) {
  const int flies = std::clamp(count, 0, static_cast<int>(homes.size()));
  return shoo ? shooedPoses(flies, seed, *shoo, t) : visitingPoses(flies, seed, t);
}

std::optional<FlyPose> hitTest(const std::vector<FlyPose>& poses, Point point) {
  constexpr double reach = 5;
  std::optional<FlyPose> nearest;
  double nearestDistance = 0;
  for (const FlyPose& pose : poses) {
    if (pose.glyph == FlyPose::Glyph::shoo || !(pose.alpha > 0)) continue;
    const double distance = std::hypot(pose.center.x - point.x, pose.center.y - point.y);
    if (distance > reach) continue;
    if (!nearest || distance < nearestDistance) {
      nearest = pose;
      nearestDistance = distance;
    }
  }
  return nearest;
}

std::vector<FlyPose> orbit(int count, std::uint64_t seed, const std::optional<Rect>& rect,
                           const Rect& bounds, double t) {
  if (count < 1 || !rect) return {};
  const auto frame = static_cast<std::int64_t>(std::floor(30 * t));
  const double fade = std::clamp(t / 0.6, 0.0, 1.0);
  std::vector<FlyPose> result;
  result.reserve(count);
  for (int i = 0; i < count; ++i)
    result.push_back(orbitPose(i, count, seed, *rect, bounds, t, frame, fade));
  return result;
}

}  // namespace bramblet::FlySwarm
