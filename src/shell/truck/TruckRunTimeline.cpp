#include "shell/truck/TruckRunTimeline.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace bramblet {
namespace {

using Dot = TruckRunFrame::Dot;

constexpr double pi = std::numbers::pi;
constexpr double truckWidth = 44;
constexpr double parkingGap = 14;   // from the can's left edge to the parked truck's
constexpr double easedDrive = 344;  // points covered by the 2 s ease-out

double clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

// How far the leaving truck has gone u seconds after it started to pull away.
double pullAwayDistance(double u) {
  if (u < 0) return 0;
  if (u <= 1.5) return 100 * u * u;
  return 225 + 300 * (u - 1.5);
}

struct FlyKey {
  double t, dx, dy, d, a;
};

struct FlyTrack {
  std::array<FlyKey, 7> keys;
  std::size_t count;
};

// The moments the leaving truck has gone 12, 28 and 46 points.
struct FlyMoments {
  double k1, k2, k3;
};

FlyMoments flyMoments(double pullAwayStart) {
  return {pullAwayStart + std::sqrt(0.12), pullAwayStart + std::sqrt(0.28),
          pullAwayStart + std::sqrt(0.46)};
}

std::array<FlyTrack, 3> flyTracks(double e, const FlyMoments& k) {
  return {{
      {{{{0, 2, -6.5, 2.2, 1},
         {2.1 + e, 2, -6.5, 2.2, 1},
         {2.5 + e, 1, -9, 2.2, 1},
         {2.6 + e, -8, -7.5, 2.2, 1},
         {k.k1, -10, -6.5, 2.2, 1},
         {k.k2, -24, -8.5, 1.8, 1},
         {k.k3, -34, -8, 1.6, 0}}},
       7},
      {{{{0, 13, -4.5, 2.2, 1},
         {2.1 + e, 9, -8.5, 2.2, 1},
         {2.5 + e, 8, -9.5, 2.2, 1},
         {2.6 + e, 10, -9, 2.2, 1},
         {k.k1, 6, -9.5, 2.2, 1},
         {k.k2, -36, -5.5, 1.6, 1},
         {k.k3, -46, -5, 1.4, 0}}},
       7},
      {{{{2.8 + e, 6, -1, 2.2, 0},
         {2.95 + e, 0, -6, 2.2, 1},
         {k.k1, -18, -8.5, 2.2, 1},
         {k.k2, -50, -9, 1.4, 1},
         {k.k3, -60, -9, 1.2, 0}}},
       5},
  }};
}

std::optional<Dot> puff(double start, double end, double t, double truckX, const Rect& can) {
  if (t < start || t >= end) return std::nullopt;
  const double alpha = std::max(0.0, std::min({(t - start) / 0.04, 1.0, (end - t) / 0.08}));
  return Dot{{truckX - 10, can.minY() + 10}, 10, alpha};
}

}  // namespace

double TruckRunTimeline::driveDistance() const { return layout.canRect.minX() + 58; }

double TruckRunTimeline::extraTime() const {
  const double d = driveDistance();
  return d >= easedDrive ? (d - easedDrive) / easedDrive : 0;
}

double TruckRunTimeline::shakeEnd() const { return 3.1 + extraTime(); }

double TruckRunTimeline::pullAwayStart() const { return 3.35 + extraTime(); }

double TruckRunTimeline::duration() const {
  const double a = layout.size.width - (layout.canRect.minX() + parkingGap);
  const double way = a >= 0 ? a + 2 : 2;  // until the left edge is 2 points past the edge
  const double pull = way <= 225 ? std::sqrt(way / 100) : 1.5 + (way - 225) / 300;
  const double start = pullAwayStart();
  return std::max(start + pull, start + std::sqrt(0.46)) + 0.1;
}

TruckRunFrame::Phase TruckRunTimeline::phase(double t) const {
  using Phase = TruckRunFrame::Phase;
  const double e = extraTime();
  if (t < 2.0 + e) return Phase::driveIn;
  if (t < 2.2 + e) return Phase::parked;
  if (t < 2.5 + e) return Phase::lift;
  if (t < 3.1 + e) return Phase::shake;
  if (t < 3.35 + e) return Phase::setDown;
  if (t < duration()) return Phase::pullAway;
  return Phase::done;
}

double TruckRunTimeline::driveInX(double t) const {
  const double e = extraTime();
  if (t < e) return easedDrive * std::max(t, 0.0) - truckWidth;
  // The ease-out starts at the constant part's speed and ends at the parking spot.
  const double d = driveDistance();
  const double p = clamp01((t - e) / 2);
  const double r = std::clamp(d, 0.0, easedDrive);
  const double x0 = std::max(d - easedDrive, 0.0) - truckWidth;
  return x0 + r * (1 - (1 - p) * (1 - p));
}

Point TruckRunTimeline::truckOrigin(double t) const {
  const Rect& can = layout.canRect;
  const double e = extraTime();
  const double parked = can.minX() + parkingGap;
  double y = can.midY() - 11;
  if (t < 2.0 + e) {
    if (t < 1.8 + e && std::sin(12 * pi * t) > 0) y -= 0.5;
    return {driveInX(t), y};
  }
  if (t < 3.35 + e) return {parked, y};
  const double u = t - (3.35 + e);
  if (u > 0.25 && std::sin(12 * pi * u) > 0) y -= 0.5;
  return {parked + pullAwayDistance(u), y};
}

CanState TruckRunTimeline::canState(double t) const {
  const double e = extraTime();
  if (t < 2.0 + e) return startState;
  if (t < 3.1 + e) return CanState::full;
  return endState;
}

double TruckRunTimeline::shakeWave(double t) const {
  const double e = extraTime();
  const double start = 2.5 + e;
  const double end = 3.1 + e;
  if (t < start || t >= end) return 0;
  const double bump = (end - start) / 3;
  return std::sin(pi * std::fmod(t - start, bump) / bump);
}

double TruckRunTimeline::liftOffset(double t) const {
  const double e = extraTime();
  const double liftStart = 2.2 + e;
  const double shakeStart = 2.5 + e;
  const double setDownStart = 3.1 + e;
  const double setDownEnd = 3.35 + e;
  if (t < liftStart) return 0;
  if (t < shakeStart) {
    const double p = clamp01((t - liftStart) / (shakeStart - liftStart));
    return 3 * (1 - (1 - p) * (1 - p) * (1 - p));
  }
  if (t < setDownStart) return 3 - 2 * shakeWave(t);
  if (t < setDownEnd) {
    const double p = clamp01((t - setDownStart) / (setDownEnd - setDownStart));
    return 3 * (1 - p * p);
  }
  return 0;
}

std::vector<Rect> TruckRunTimeline::shakeMarks(double t) const {
  if (!(shakeWave(t) > 0.6)) return {};
  const Rect& can = layout.canRect;
  const double x = can.minX() - 6;
  return {Rect(x, can.minY() - 1.5, 3, 1.1), Rect(x, can.minY() + 3.5, 3, 1.1),
          Rect(x, can.minY() + 8.5, 3, 1.1)};
}

std::vector<Dot> TruckRunTimeline::puffs(double t) const {
  const FlyMoments k = flyMoments(pullAwayStart());
  const double truckX = truckOrigin(t).x;
  std::vector<Dot> result;
  for (const auto& dot : {puff(k.k1 - 0.1, k.k1 + 0.12, t, truckX, layout.canRect),
                          puff(k.k3 - 0.07, k.k3 + 0.17, t, truckX, layout.canRect)}) {
    if (dot) result.push_back(*dot);
  }
  return result;
}

std::vector<Dot> TruckRunTimeline::flyDots(double t) const {
  const Rect& can = layout.canRect;
  const FlyMoments k = flyMoments(pullAwayStart());
  // A can close to the top of the strip squeezes the flies' heights.
  const double heightScale = clamp01((can.minY() - 0.5) / 9.5);
  std::vector<Dot> result;
  const auto tracks = flyTracks(extraTime(), k);
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const auto& keys = tracks[i].keys;
    const std::size_t count = tracks[i].count;
    if (t < keys[0].t || t >= keys[count - 1].t) continue;
    std::size_t k1 = 0;
    while (k1 + 2 < count && keys[k1 + 1].t <= t) ++k1;
    const FlyKey& from = keys[k1];
    const FlyKey& to = keys[k1 + 1];
    double s = 0;
    if (from.t < to.t) {
      const double p = (t - from.t) / (to.t - from.t);
      s = p <= 0 ? 0 : (1 - std::cos(pi * std::min(p, 1.0))) / 2;
    }
    const double wobble =
        t < k.k1 ? 0.4 * std::sin(pi * (1.7 * static_cast<double>(i) + 11 * t)) : 0;
    const double x = can.minX() + (from.dx + (to.dx - from.dx) * s) + wobble;
    const double y = can.minY() + (from.dy + (to.dy - from.dy) * s) * heightScale;
    result.push_back({{x, y}, from.d + (to.d - from.d) * s, from.a + (to.a - from.a) * s});
  }
  return result;
}

TruckRunFrame TruckRunTimeline::frame(double t) const {
  TruckRunFrame result;
  result.phase = phase(t);
  result.truckOrigin = truckOrigin(t);
  result.truckAlpha = 1.0;
  result.canState = canState(t);
  result.canRect = layout.canRect.offsetBy(0, -liftOffset(t));
  result.canTilt = -7 * shakeWave(t);
  result.shakeMarks = shakeMarks(t);
  result.flies = flyDots(t);
  result.puffs = puffs(t);
  return result;
}

}  // namespace bramblet
