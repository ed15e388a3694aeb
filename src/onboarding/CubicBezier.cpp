/*
 * Evaluates an easing curve by solving for the parameter at x, then taking y there.
 */
#include "onboarding/CubicBezier.h"

namespace bramblet {

namespace {

double bezier(double t, double p1, double p2) {
  const double s = 1 - t;
  // The end points are 0 and 1, so the first term drops out.
  return 3 * s * s * t * p1 + 3 * s * t * t * p2 + t * t * t;
}

}  // namespace

double cubicBezierValue(double x, double x1, double y1, double x2, double y2) {
  if (x <= 0) return 0;
  if (x >= 1) return 1;
  double lo = 0;
  double hi = 1;
  double t = 0.5;
  // Halving works only while x rises with t, which holds for x1 and x2 within 0 to 1.
  for (int step = 0; step < 30; ++step) {
    t = (lo + hi) / 2;
    if (bezier(t, x1, x2) < x) {
      lo = t;
    } else {
      hi = t;
    }
  }
  return bezier(t, y1, y2);
}

}  // namespace bramblet
