#pragma once

#include <optional>

namespace bramblet::ui {

// How a value moves to a new target: a timing curve over a duration, or a spring.
// Everything is a pure function of the seconds since the animation began.
class Animation {
 public:
  static Animation none();
  // What a transaction without an animation of its own moves with.
  static Animation standard() { return easeInOut(0.35); }
  static Animation linear(double duration);
  static Animation easeIn(double duration);
  static Animation easeOut(double duration);
  static Animation easeInOut(double duration);
  // A cubic Bezier from (0, 0) to (1, 1) through two control points.
  static Animation timingCurve(double x1, double y1, double x2, double y2, double duration);
  // `response`: the period of the undamped spring; `dampingFraction`: 1 is critical.
  // The blend duration is accepted for fidelity; re-targeting is always continuous here.
  static Animation spring(double response = 0.55, double dampingFraction = 0.825,
                          double blendDuration = 0);

  Animation delay(double seconds) const;
  // Runs from the start value to the target again and again (never reversing).
  Animation repeatForever() const;

  bool isNone() const { return kind_ == Kind::none; }
  bool isSpring() const { return kind_ == Kind::spring; }
  bool repeats() const { return repeats_; }
  double delaySeconds() const { return delay_; }
  double duration() const { return duration_; }
  double response() const { return response_; }
  double dampingFraction() const { return damping_; }

  // For timing curves: the eased fraction (0 ... 1) after `elapsed` seconds of the curve.
  double fraction(double elapsed) const;

 private:
  enum class Kind { none, curve, spring };
  Kind kind_ = Kind::none;
  double x1_ = 0, y1_ = 0, x2_ = 1, y2_ = 1;
  double duration_ = 0;
  double response_ = 0.55;
  double damping_ = 0.825;
  double delay_ = 0;
  bool repeats_ = false;
};

// One animated number: where it started, where it goes, since when, and how. Its value and
// velocity at any moment follow from those alone; a new target starts from the current
// value (and, for springs, the current velocity), so re-targeting never jumps.
class AnimatedValue {
 public:
  explicit AnimatedValue(double value = 0) : from_(value), to_(value) {}

  double target() const { return to_; }
  void retarget(double target, const Animation& animation, double now);
  double value(double now) const;
  double velocity(double now) const;
  bool isFinished(double now) const;

 private:
  double springOffset(double t, double* velocity) const;
  double from_;
  double to_;
  double start_ = 0;
  double initialVelocity_ = 0;
  Animation animation_ = Animation::none();
};

}  // namespace bramblet::ui
