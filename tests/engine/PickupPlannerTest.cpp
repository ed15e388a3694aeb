#include <gtest/gtest.h>

#include "support/LocalTime.h"
#include "engine/PickupPlanner.h"

namespace bramblet {
namespace {

using PickupPlanner::Decision;
using testing::localTime;

const Calendar utc("en_US", "UTC");
const Calendar newYork("en_US", "America/New_York");

// June 2024: Tuesday the 4th and the 11th. The pickup is Tuesday 07:00 unless a test moves it.
Date june(int day, int hour, int minute, int second = 0) {
  return localTime(utc, 2024, 6, day, hour, minute, second);
}

struct Planner {
  InMemoryDefaults defaults;
  PickupSchedule schedule{defaults};
  PickupState state{defaults};

  explicit Planner(int weekday = 3, int hour = 7, int minute = 0) {
    schedule.setWeekday(weekday);
    schedule.setHour(hour);
    schedule.setMinute(minute);
  }
  Decision decide(Date now, bool paused = false, const Calendar& calendar = utc) {
    return PickupPlanner::decide(now, schedule, state, paused, calendar);
  }
};

TEST(PickupPlannerTest, DecidesFromTheMostRecentPickupAndTheState) {
  const Date pickup = june(4, 7, 0);
  const Date nextWeek = june(11, 7, 0);
  const struct {
    const char* name;
    Date now;
    std::optional<Date> lastHandled;
    std::optional<Date> skipped;
    bool paused;
    Decision expected;
  } cases[] = {
      {"at the pickup moment, nothing handled", pickup, {}, {}, false, Decision::due(pickup)},
      {"an hour later", june(4, 8, 0), {}, {}, false, Decision::due(pickup)},
      {"a second before: last week's is too old",
       june(4, 6, 59, 59),
       {},
       {},
       false,
       Decision::wait(pickup)},
      {"handled", june(4, 8, 0), pickup, {}, false, Decision::wait(nextWeek)},
      {"handled last week only",
       june(4, 8, 0),
       localTime(utc, 2024, 5, 28, 7, 0),
       {},
       false,
       Decision::due(pickup)},
      {"five days asleep", june(9, 7, 0), {}, {}, false, Decision::due(pickup)},
      {"one second inside the window",
       pickup.addingTimeInterval(518'399),
       {},
       {},
       false,
       Decision::due(pickup)},
      {"exactly six days is too late",
       pickup.addingTimeInterval(518'400),
       {},
       {},
       false,
       Decision::wait(nextWeek)},
      {"skip at the pickup second", june(4, 7, 5), {}, pickup, false, Decision::skipped(pickup)},
      {"skip later in the same minute",
       june(4, 7, 5),
       {},
       june(4, 7, 0, 59),
       false,
       Decision::skipped(pickup)},
      {"skip a minute off", june(4, 7, 5), {}, june(4, 7, 1), false, Decision::due(pickup)},
      {"handled wins over a skip", june(4, 7, 5), pickup, pickup, false, Decision::wait(nextWeek)},
      {"paused while due", june(4, 8, 0), {}, {}, true, Decision::wait(nextWeek)},
      {"paused while skipped", june(4, 8, 0), {}, pickup, true, Decision::wait(nextWeek)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Planner planner;
    planner.state.setLastHandled(c.lastHandled);
    planner.state.setSkipped(c.skipped);
    EXPECT_EQ(planner.decide(c.now, c.paused), c.expected);
  }
}

TEST(PickupPlannerTest, MovingThePickupTimeAfterItWasHandled) {
  Planner later(3, 8, 0);
  later.state.setLastHandled(june(4, 7, 0));
  EXPECT_EQ(later.decide(june(4, 9, 0)), Decision::due(june(4, 8, 0)));

  Planner earlier(3, 7, 0);
  earlier.state.setLastHandled(june(4, 8, 0));
  EXPECT_EQ(earlier.decide(june(4, 9, 0)), Decision::wait(june(11, 7, 0)));
}

TEST(PickupPlannerTest, AnAppointmentTheCalendarCannotMatchIsNeverDue) {
  for (int weekday : {0, 8, -3}) {
    Planner planner(weekday);
    const Date now = june(4, 8, 0);
    EXPECT_EQ(planner.decide(now), Decision::wait(now)) << weekday;
    EXPECT_EQ(PickupPlanner::mostRecentPickup(now, planner.schedule, utc),
              now.addingTimeInterval(-PickupPlanner::firstLookBackSeconds));
  }
}

// The latest pickup not later than now, for every quarter hour of two months that hold a
// daylight-saving change each, for appointments in and around the changed hours.
TEST(PickupPlannerTest, MostRecentPickupIsTheLatestAcrossClockChanges) {
  const struct {
    int weekday, hour, minute;
    int month;
  } cases[] = {
      {1, 2, 30, 3},   // in the spring gap: moves to 03:00 that day
      {1, 3, 0, 3},    // right after the gap
      {1, 1, 30, 11},  // repeated in the autumn: the first occurrence
      {1, 9, 0, 3},   {1, 9, 0, 11}, {3, 7, 0, 3}, {2, 0, 0, 11},
  };
  for (const auto& c : cases) {
    Planner planner(c.weekday, c.hour, c.minute);
    const Date first = localTime(newYork, 2024, c.month, 1, 0, 0);
    const Date last = localTime(newYork, 2024, c.month, 28, 0, 0);
    for (Date now = first; now <= last; now = now.addingTimeInterval(900)) {
      const Date recent = PickupPlanner::mostRecentPickup(now, planner.schedule, newYork);
      ASSERT_LE(recent, now) << c.weekday << " " << c.hour << ":" << c.minute << " at "
                             << now.timeIntervalSinceReferenceDate();
      ASSERT_GT(planner.schedule.nextPickup(recent, newYork), now)
          << c.weekday << " " << c.hour << ":" << c.minute << " at "
          << now.timeIntervalSinceReferenceDate();
    }
  }
}

// The week after the spring change is half an hour short: this week's pickup must not be
// mistaken for last week's, which was handled.
TEST(PickupPlannerTest, AShortWeekDoesNotMakeAHandledPickupDueAgain) {
  Planner planner(1, 2, 30);
  const Date springPickup = localTime(newYork, 2024, 3, 10, 3, 0);
  const Date following = localTime(newYork, 2024, 3, 17, 2, 30);
  planner.state.setLastHandled(springPickup);
  EXPECT_EQ(planner.decide(following.addingTimeInterval(900), false, newYork),
            Decision::due(following));
}

}  // namespace
}  // namespace bramblet
