#include "engine/PickupPlanner.h"

namespace bramblet::PickupPlanner {

Date mostRecentPickup(Date now, const PickupSchedule& schedule, const Calendar& calendar) {
  Date recent = schedule.nextPickup(now.addingTimeInterval(-firstLookBackSeconds), calendar);
  if (recent > now) {
    recent = schedule.nextPickup(now.addingTimeInterval(-secondLookBackSeconds), calendar);
  }
  // A week shortened by a clock change can leave this week's pickup after the one found;
  // walk forward to the latest that has come. An unmatched appointment returns its argument,
  // so `following > recent` also ends the walk there.
  for (Date following = schedule.nextPickup(recent, calendar);
       following > recent && following <= now; following = schedule.nextPickup(recent, calendar)) {
    recent = following;
  }
  return recent;
}

Decision decide(Date now, const PickupSchedule& schedule, const PickupState& state, bool isPaused,
                const Calendar& calendar) {
  const Date next = schedule.nextPickup(now, calendar);
  if (isPaused) return Decision::wait(next);
  const Date recent = mostRecentPickup(now, schedule, calendar);
  if (const auto handled = state.lastHandled(); handled && *handled >= recent) {
    return Decision::wait(next);
  }
  if (now.timeIntervalSince(recent) >= catchUpWindowSeconds) return Decision::wait(next);
  if (const auto skipped = state.skipped(); skipped && calendar.isSameMinute(*skipped, recent)) {
    return Decision::skipped(recent);
  }
  return Decision::due(recent);
}

}  // namespace bramblet::PickupPlanner
