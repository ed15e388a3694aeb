#pragma once

#include <cstdint>
#include <optional>

#include "shell/can/CanState.h"
#include "shell/flies/FlySwarm.h"

namespace bramblet {

// What the can's look and its flies are judged from, as plain values so the status item
// and the panel fill it from the engine objects with their own clocks:
// count and totalBytes from the Trash summary, sizeLimitGB (gigabytes of 10^9 bytes) and
// itemLimit from the pickup schedule (0 or less means "no limit"), and isNightBefore from
// the schedule's eve-of-pickup test for "now" in the current calendar.
struct CanStateInputs {
  std::int64_t count = 0;
  std::int64_t totalBytes = 0;
  std::int64_t sizeLimitGB = 0;
  std::int64_t itemLimit = 0;
  bool isNightBefore = false;

  friend bool operator==(const CanStateInputs&, const CanStateInputs&) = default;
};

// The larger of the size and item ratios of the limits that are set; none when neither is.
// No upper bound, and no test for an empty can or the eve.
std::optional<double> fillRatio(const CanStateInputs& inputs);

// empty, then atTheCurb on the eve, then by the larger fill ratio of the active limits:
// over 1 overflowing (exactly full is not over), from 0.75 full, else filling.
CanState canState(const CanStateInputs& inputs);

// Three flies from 80% of a limit on and at the curb; never around an empty can.
std::optional<FlySwarm::Cadence> flyCadence(const CanStateInputs& inputs);

}  // namespace bramblet
