#pragma once

#include <optional>

#include "shell/truck/TruckRunFrame.h"
#include "shell/truck/TruckRunTimeline.h"

namespace bramblet {

// A truck that waits at the can: after the first shake the can is held up, resting
// 0.6 s and replaying the three bumps, until it is released; then the timeline runs on
// from the end of the shake. A release always lets the can down from the top of a bump.
struct TruckRunHold {
  TruckRunTimeline timeline;
  std::optional<double> resumeAt;  // elapsed time at which the run goes on past the shake

  double timelineTime(double t) const;
  // Sets resumeAt once, from the elapsed time of the release.
  void resumeTime(double t);
  TruckRunFrame frame(double t) const;

  double bumpLength() const;
  double loopPeriod() const;
  bool freezesFlies(double t) const;

 private:
  double shakeLength() const;
  double shakeStart() const;
};

}  // namespace bramblet
