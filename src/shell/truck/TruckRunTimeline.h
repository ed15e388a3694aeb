#pragma once

#include <vector>

#include "platform/core/Geometry.h"
#include "shell/can/CanState.h"
#include "shell/truck/TruckRunFrame.h"
#include "shell/truck/TruckRunLayout.h"

namespace bramblet {

// The whole truck run as a pure function of t, seconds since the run started: the truck
// drives in from the left, parks at the can, lifts it, shakes it three times, sets it down
// and pulls away to the right while the can's flies scatter. A longer drive than 344 points
// adds extraTime() to every later moment.
struct TruckRunTimeline {
  TruckRunLayout layout;
  CanState startState = CanState::empty;  // shown while the truck drives in
  CanState endState = CanState::empty;    // shown from the end of the shake on

  TruckRunFrame frame(double t) const;
  double duration() const;

  TruckRunFrame::Phase phase(double t) const;
  Point truckOrigin(double t) const;
  double driveInX(double t) const;
  CanState canState(double t) const;
  double liftOffset(double t) const;  // points upwards
  double shakeWave(double t) const;   // three half-sine bumps, 0 to 1
  std::vector<Rect> shakeMarks(double t) const;
  std::vector<TruckRunFrame::Dot> puffs(double t) const;
  std::vector<TruckRunFrame::Dot> flyDots(double t) const;

  double driveDistance() const;  // D: from x = -44 to the parking spot
  double extraTime() const;      // e
  double shakeEnd() const;       // 3.1 + e
  double pullAwayStart() const;  // 3.35 + e
};

}  // namespace bramblet
