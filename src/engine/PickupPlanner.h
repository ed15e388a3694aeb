#pragma once

#include "engine/PickupSchedule.h"
#include "engine/PickupState.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"

// Whether a scheduled pickup is due now, was skipped, or nothing is to be done yet. Stateless:
// it reads only its arguments.
namespace bramblet::PickupPlanner {

// Where the search for the latest pickup starts, and its fallback for a week that a clock
// change made longer than seven days.
inline constexpr double firstLookBackSeconds = 604'800;
inline constexpr double secondLookBackSeconds = 1'209'600;
// A pickup this old or older is never made up.
inline constexpr double catchUpWindowSeconds = 518'400;

struct Decision {
  enum class Kind { wait, due, skipped };

  Kind kind = Kind::wait;
  // wait: the next pickup after now; due and skipped: the scheduled pickup moment.
  Date date;

  static Decision wait(Date until) { return {Kind::wait, until}; }
  static Decision due(Date scheduled) { return {Kind::due, scheduled}; }
  static Decision skipped(Date scheduled) { return {Kind::skipped, scheduled}; }

  friend bool operator==(const Decision&, const Decision&) = default;
};

// The latest scheduled pickup moment not later than `now`. When the appointment matches no
// moment (a stored weekday out of range), `now` minus seven days, which is never due.
Date mostRecentPickup(Date now, const PickupSchedule& schedule, const Calendar& calendar);

// Paused (or otherwise held): wait. Else the most recent pickup is handled when lastHandled is
// at or after it, abandoned from six days on, skipped when the skip names its minute, and due
// otherwise.
Decision decide(Date now, const PickupSchedule& schedule, const PickupState& state, bool isPaused,
                const Calendar& calendar);

}  // namespace bramblet::PickupPlanner
