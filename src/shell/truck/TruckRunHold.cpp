#include "shell/truck/TruckRunHold.h"

#include <algorithm>
#include <cmath>

namespace bramblet {
namespace {

constexpr double restLength = 0.6;

}  // namespace

double TruckRunHold::shakeStart() const { return 2.5 + timeline.extraTime(); }

double TruckRunHold::shakeLength() const { return timeline.shakeEnd() - shakeStart(); }

double TruckRunHold::bumpLength() const { return shakeLength() / 3; }

double TruckRunHold::loopPeriod() const { return shakeLength() + restLength; }

double TruckRunHold::timelineTime(double t) const {
  const double shakeEnd = timeline.shakeEnd();
  if (resumeAt && t >= *resumeAt) return t - *resumeAt + shakeEnd;
  // From the very end of the shake on, a held can loops; the timeline at that instant
  // would already show it going down with the end picture.
  if (t < shakeEnd) return t;
  const double m = std::fmod(t - shakeEnd, loopPeriod());
  if (m < restLength) return shakeStart();
  return shakeStart() + (m - restLength);
}

void TruckRunHold::resumeTime(double t) {
  if (resumeAt) return;
  const double shakeEnd = timeline.shakeEnd();
  if (t <= shakeEnd) {
    resumeAt = shakeEnd;
    return;
  }
  const double m = std::fmod(t - shakeEnd, loopPeriod());
  if (m < restLength) {
    resumeAt = t;
    return;
  }
  const double intoShake = m - restLength;
  const double b = bumpLength();
  const double wait =
      intoShake >= shakeLength() - 1e-9 ? 0 : b * (std::floor(intoShake / b) + 1) - intoShake;
  resumeAt = t + std::min(shakeLength(), wait);
}

bool TruckRunHold::freezesFlies(double t) const {
  return t >= timeline.shakeEnd() && (!resumeAt || t < *resumeAt);
}

TruckRunFrame TruckRunHold::frame(double t) const {
  TruckRunFrame result = timeline.frame(timelineTime(t));
  // While held, the flies hang still where they were at the end of the first shake.
  if (freezesFlies(t)) result.flies = timeline.flyDots(timeline.shakeEnd());
  return result;
}

}  // namespace bramblet
