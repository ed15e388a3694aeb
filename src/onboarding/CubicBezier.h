#pragma once

namespace bramblet {

// The y of the timing curve from (0, 0) through the control points (x1, y1) and (x2, y2) to
// (1, 1) at progress x, found by bisecting the curve's parameter 30 times; x outside 0 ... 1
// gives the nearer end.
double cubicBezierValue(double x, double x1, double y1, double x2, double y2);

}  // namespace bramblet
