#include "platform/ui/Animation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bramblet::ui {
namespace {

constexpr double kSettleDistance = 0.0005;
constexpr double kSettleSpeed = 0.005;

double bezier(double a, double b, double t) {
  // One coordinate of a cubic from 0 to 1 with control values a and b.
  double u = 1 - t;
  return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
}

double bezierSlope(double a, double b, double t) {
  double u = 1 - t;
  return 3 * u * u * a + 6 * u * t * (b - a) + 3 * t * t * (1 - b);
}

}  // namespace

Animation Animation::none() { return Animation(); }

Animation Animation::linear(double duration) { return timingCurve(0, 0, 1, 1, duration); }
Animation Animation::easeIn(double duration) { return timingCurve(0.42, 0, 1, 1, duration); }
Animation Animation::easeOut(double duration) { return timingCurve(0, 0, 0.58, 1, duration); }
Animation Animation::easeInOut(double duration) { return timingCurve(0.42, 0, 0.58, 1, duration); }

Animation Animation::timingCurve(double x1, double y1, double x2, double y2, double duration) {
  Animation animation;
  animation.kind_ = Kind::curve;
  animation.x1_ = x1;
  animation.y1_ = y1;
  animation.x2_ = x2;
  animation.y2_ = y2;
  animation.duration_ = std::max(0.0, duration);
  return animation;
}

Animation Animation::spring(double response, double dampingFraction, double) {
  Animation animation;
  animation.kind_ = Kind::spring;
  animation.response_ = std::max(0.001, response);
  animation.damping_ = std::max(0.0, dampingFraction);
  return animation;
}

Animation Animation::delay(double seconds) const {
  Animation animation = *this;
  animation.delay_ = std::max(0.0, seconds);
  return animation;
}

Animation Animation::repeatForever() const {
  Animation animation = *this;
  animation.repeats_ = true;
  return animation;
}

double Animation::fraction(double elapsed) const {
  if (kind_ != Kind::curve || duration_ <= 0) return 1;
  double x = std::clamp(elapsed / duration_, 0.0, 1.0);
  // Solve bezier_x(t) = x by Newton steps, falling back to bisection.
  double t = x;
  for (int i = 0; i < 8; ++i) {
    double error = bezier(x1_, x2_, t) - x;
    double slope = bezierSlope(x1_, x2_, t);
    if (std::abs(error) < 1e-7) break;
    if (std::abs(slope) < 1e-6) break;
    t = std::clamp(t - error / slope, 0.0, 1.0);
  }
  if (std::abs(bezier(x1_, x2_, t) - x) > 1e-5) {
    double low = 0, high = 1;
    for (int i = 0; i < 40; ++i) {
      t = (low + high) / 2;
      (bezier(x1_, x2_, t) < x ? low : high) = t;
    }
  }
  return bezier(y1_, y2_, t);
}

void AnimatedValue::retarget(double target, const Animation& animation, double now) {
  if (target == to_ && !animation.repeats()) return;
  double current = value(now);
  initialVelocity_ = animation.isSpring() ? velocity(now) : 0;
  from_ = animation.isNone() ? target : current;
  to_ = target;
  start_ = now;
  animation_ = animation;
}

// Displacement from the target t seconds into the spring (and its velocity).
double AnimatedValue::springOffset(double t, double* velocity) const {
  double omega = 2 * std::numbers::pi / animation_.response();
  double zeta = animation_.dampingFraction();
  double x0 = from_ - to_;
  double v0 = initialVelocity_;
  double x, v;
  if (zeta < 1) {
    double wd = omega * std::sqrt(1 - zeta * zeta);
    double a = x0;
    double b = (v0 + zeta * omega * x0) / wd;
    double decay = std::exp(-zeta * omega * t);
    double c = std::cos(wd * t), s = std::sin(wd * t);
    x = decay * (a * c + b * s);
    v = decay * ((b * wd - zeta * omega * a) * c - (a * wd + zeta * omega * b) * s);
  } else if (zeta == 1) {
    double b = v0 + omega * x0;
    double decay = std::exp(-omega * t);
    x = decay * (x0 + b * t);
    v = decay * (b - omega * (x0 + b * t));
  } else {
    double root = omega * std::sqrt(zeta * zeta - 1);
    double r1 = -zeta * omega + root, r2 = -zeta * omega - root;
    double c2 = (v0 - r1 * x0) / (r2 - r1);
    double c1 = x0 - c2;
    x = c1 * std::exp(r1 * t) + c2 * std::exp(r2 * t);
    v = c1 * r1 * std::exp(r1 * t) + c2 * r2 * std::exp(r2 * t);
  }
  if (velocity) *velocity = v;
  return x;
}

double AnimatedValue::value(double now) const {
  double t = now - start_ - animation_.delaySeconds();
  if (animation_.isNone()) return to_;
  if (t <= 0) return from_;
  if (animation_.isSpring()) return to_ + springOffset(t, nullptr);
  double duration = animation_.duration();
  if (animation_.repeats() && duration > 0) t = std::fmod(t, duration);
  return from_ + (to_ - from_) * animation_.fraction(t);
}

double AnimatedValue::velocity(double now) const {
  double t = now - start_ - animation_.delaySeconds();
  if (animation_.isNone() || t < 0) return 0;
  if (animation_.isSpring()) {
    double v = 0;
    springOffset(t, &v);
    return v;
  }
  constexpr double h = 1e-4;
  return (value(now + h) - value(now - h)) / (2 * h);
}

bool AnimatedValue::isFinished(double now) const {
  if (animation_.isNone()) return true;
  if (animation_.repeats()) return false;
  double t = now - start_ - animation_.delaySeconds();
  if (t <= 0) return false;
  if (!animation_.isSpring()) return t >= animation_.duration();
  double scale = std::max(1.0, std::abs(to_ - from_));
  double v = 0;
  double offset = springOffset(t, &v);
  return std::abs(offset) < kSettleDistance * scale && std::abs(v) < kSettleSpeed * scale;
}

}  // namespace bramblet::ui
