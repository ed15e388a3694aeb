#include <gtest/gtest.h>

#include <climits>
#include <ctime>

#include "engine/PickupSchedule.h"
#include "support/LocalTime.h"
#include "support/TempDir.h"

namespace bramblet {
namespace {

using testing::localTime;

const Calendar newYork("en_US", "America/New_York");

Date ny(int month, int day, int hour, int minute, int second = 0) {
  return localTime(newYork, 2024, month, day, hour, minute, second);
}

struct Schedule {
  InMemoryDefaults defaults;
  PickupSchedule schedule{defaults};

  Schedule(int weekday, int hour, int minute) {
    schedule.setWeekday(weekday);
    schedule.setHour(hour);
    schedule.setMinute(minute);
  }
};

// June 2024: Monday the 3rd, Tuesday the 4th. The default pickup is Tuesday 07:00.
TEST(PickupScheduleTest, FreshDefaultsAreTuesdaySevenFiveGigabytesAHundredItems) {
  InMemoryDefaults defaults;
  PickupSchedule schedule(defaults);
  EXPECT_EQ(schedule.weekday(), 3);
  EXPECT_EQ(schedule.hour(), 7);
  EXPECT_EQ(schedule.minute(), 0);
  EXPECT_EQ(schedule.sizeLimitGB(), 5);
  EXPECT_EQ(schedule.itemLimit(), 100);
  EXPECT_TRUE(defaults.values().empty()) << "construction writes nothing back";
}

TEST(PickupScheduleTest, NextPickupIsStrictlyAfterTheGivenMoment) {
  Schedule s(3, 7, 0);
  const struct {
    Date after;
    Date expected;
  } cases[] = {
      {ny(6, 4, 6, 59, 59), ny(6, 4, 7, 0)},
      {ny(6, 4, 7, 0), ny(6, 11, 7, 0)},  // at the pickup moment: a week later
      {ny(6, 4, 7, 0, 30), ny(6, 11, 7, 0)},
      {ny(6, 3, 12, 0), ny(6, 4, 7, 0)},
      {ny(6, 5, 0, 0), ny(6, 11, 7, 0)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(s.schedule.nextPickup(c.after, newYork), c.expected)
        << c.after.timeIntervalSinceReferenceDate();
  }
}

TEST(PickupScheduleTest, NightBeforeRunsFromSixOnTheEveUpToThePickup) {
  const struct {
    int hour, minute;
    Date date;
    bool expected;
  } cases[] = {
      {7, 0, ny(6, 3, 17, 59, 59), false},
      {7, 0, ny(6, 3, 18, 0, 0), true},
      {7, 0, ny(6, 4, 0, 0), true},
      {7, 0, ny(6, 4, 6, 59, 59), true},
      {7, 0, ny(6, 4, 7, 0), false},  // the next pickup is now a week away
      {7, 0, ny(6, 2, 18, 0), false},
      // A pickup at 00:30: the window opens six and a half hours before it.
      {0, 30, ny(6, 3, 17, 59, 59), false},
      {0, 30, ny(6, 3, 18, 0), true},
      {0, 30, ny(6, 4, 0, 29, 59), true},
      {0, 30, ny(6, 4, 0, 30), false},
  };
  for (const auto& c : cases) {
    Schedule s(3, c.hour, c.minute);
    EXPECT_EQ(s.schedule.isNightBefore(c.date, newYork), c.expected)
        << c.hour << ":" << c.minute << " at " << c.date.timeIntervalSinceReferenceDate();
  }
}

TEST(PickupScheduleTest, ShortLabelNamesTodayTomorrowWeekdayOrDate) {
  const struct {
    int hour, minute;
    Date date;
    const char* expected;
  } cases[] = {
      {7, 0, ny(6, 4, 6, 0), "Pickup today"},
      {7, 0, ny(6, 3, 20, 0), "Pickup tomorrow"},
      {0, 30, ny(6, 3, 10, 0), "Pickup tomorrow"},
      {7, 0, ny(6, 2, 9, 0), "Pickup Tue"},     // 2 days ahead
      {7, 0, ny(6, 6, 9, 0), "Pickup Tue"},     // 5 days ahead
      {7, 0, ny(6, 5, 9, 0), "Pickup Jun 11"},  // 6 days ahead
      {7, 0, ny(6, 4, 8, 0), "Pickup Jun 11"},  // after today's pickup: 7 days ahead
  };
  for (const auto& c : cases) {
    Schedule s(3, c.hour, c.minute);
    EXPECT_EQ(s.schedule.shortLabel(c.date, newYork), c.expected);
  }
}

TEST(PickupScheduleTest, PickupTomorrowComparesCalendarDays) {
  Schedule s(3, 7, 0);
  EXPECT_TRUE(s.schedule.isPickupTomorrow(ny(6, 3, 0, 0), newYork));
  EXPECT_TRUE(s.schedule.isPickupTomorrow(ny(6, 3, 23, 59), newYork));
  EXPECT_FALSE(s.schedule.isPickupTomorrow(ny(6, 4, 6, 0), newYork));
  EXPECT_FALSE(s.schedule.isPickupTomorrow(ny(6, 2, 23, 0), newYork));
}

TEST(PickupScheduleTest, TimeTextsFollowTheLocalesOwnForm) {
  // ICU puts a narrow no-break space before AM/PM in en_US.
  const Calendar berlin("de_DE", "Europe/Berlin");
  const struct {
    const Calendar* calendar;
    int minute;
    const char* description;
    const char* time;
  } cases[] = {
      {&newYork, 0, "Tuesday at 7\u202fAM", "7\u202fAM"},
      {&newYork, 5, "Tuesday at 7:05\u202fAM", "7:05\u202fAM"},
      {&berlin, 0, "Dienstag at 07 Uhr", "07 Uhr"},
      {&berlin, 5, "Dienstag at 07:05", "07:05"},
  };
  for (const auto& c : cases) {
    Schedule s(3, 7, c.minute);
    const Date monday = localTime(*c.calendar, 2024, 6, 3, 12, 0);
    EXPECT_EQ(s.schedule.description(monday, *c.calendar), c.description);
    EXPECT_EQ(s.schedule.timeText(*c.calendar, monday), c.time);
  }
  Schedule evening(3, 19, 30);
  EXPECT_EQ(evening.schedule.timeText(newYork), "7:30\u202fPM") << "on the real clock's day";
}

TEST(PickupScheduleTest, OutOfRangeWeekdayNamesTheGivenMomentButIsNeverTheEve) {
  for (int weekday : {0, 8, INT_MAX}) {
    Schedule s(weekday, 7, 0);
    const Date evening = ny(6, 3, 20, 0);
    EXPECT_EQ(s.schedule.nextPickup(evening, newYork), evening) << weekday;
    EXPECT_EQ(s.schedule.description(evening, newYork), "Monday at 8\u202fPM");
    EXPECT_EQ(s.schedule.shortLabel(evening, newYork), "Pickup today");
    EXPECT_FALSE(s.schedule.isPickupTomorrow(evening, newYork));
    EXPECT_FALSE(s.schedule.isNightBefore(evening, newYork)) << weekday;
  }
}

TEST(PickupScheduleTest, DaylightSavingWeeksKeepTheWallTime) {
  // Clocks go forward on Sunday 10 March 2024 and back on Sunday 3 November.
  Schedule s(3, 7, 0);
  const Date beforeChange = ny(3, 5, 7, 0);
  const Date afterChange = s.schedule.nextPickup(beforeChange, newYork);
  EXPECT_EQ(afterChange, ny(3, 12, 7, 0));
  EXPECT_EQ(afterChange.timeIntervalSince(beforeChange), (7 * 24 - 1) * 3600.0);
  EXPECT_FALSE(s.schedule.isNightBefore(ny(3, 11, 17, 59, 59), newYork));
  EXPECT_TRUE(s.schedule.isNightBefore(ny(3, 11, 18, 0), newYork));
  // Six calendar days ahead although only 143 hours pass.
  EXPECT_EQ(s.schedule.shortLabel(ny(3, 6, 0, 0), newYork), "Pickup Mar 12");
  EXPECT_EQ(s.schedule.shortLabel(ny(3, 7, 0, 0), newYork), "Pickup Tue");

  // A pickup at 01:30 on the Sunday that repeats 01:30 takes the first one, then next week.
  Schedule sunday(1, 1, 30);
  const Date first = sunday.schedule.nextPickup(localTime(newYork, 2024, 11, 2, 12, 0), newYork);
  EXPECT_EQ(first, Date::fromUnixTime(1730611800));  // 05:30 UTC, daylight time
  EXPECT_EQ(sunday.schedule.nextPickup(first, newYork), localTime(newYork, 2024, 11, 10, 1, 30));

  // A pickup at 02:30 on the Sunday that skips 02:00-03:00 falls at the next existing time.
  Schedule gap(1, 2, 30);
  const Date moved = gap.schedule.nextPickup(localTime(newYork, 2024, 3, 9, 12, 0), newYork);
  EXPECT_EQ(moved, Date::fromUnixTime(1710054000));  // 07:00 UTC: 03:00 daylight time
  EXPECT_EQ(gap.schedule.nextPickup(moved, newYork), localTime(newYork, 2024, 3, 17, 2, 30));
}

TEST(PickupScheduleTest, EveryAssignmentPublishesAndWritesUnclamped) {
  InMemoryDefaults defaults;
  PickupSchedule schedule(defaults);
  std::vector<int> delivered;
  int willChange = 0;
  auto values = schedule.publishedWeekday().subscribe([&](int v) { delivered.push_back(v); });
  auto changes = schedule.objectWillChange().subscribe([&](Unit) { ++willChange; });

  schedule.setWeekday(3);  // unchanged
  EXPECT_EQ(delivered, std::vector<int>{3});
  EXPECT_EQ(willChange, 1);
  EXPECT_EQ(defaults.values().at("pickupWeekday"), DefaultsValue(std::int64_t{3}));

  const struct {
    void (PickupSchedule::*set)(int);
    const char* key;
    int value;
  } cases[] = {
      {&PickupSchedule::setWeekday, "pickupWeekday", 8},
      {&PickupSchedule::setHour, "pickupHour", 25},
      {&PickupSchedule::setMinute, "pickupMinute", -1},
      {&PickupSchedule::setSizeLimitGB, "sizeLimitGB", 0},
      {&PickupSchedule::setItemLimit, "itemLimit", 100000},
  };
  for (const auto& c : cases) {
    (schedule.*c.set)(c.value);
    EXPECT_EQ(defaults.values().at(c.key), DefaultsValue(std::int64_t{c.value})) << c.key;
  }
  EXPECT_EQ(willChange, 6);
  EXPECT_EQ(schedule.weekday(), 8);
  EXPECT_EQ(schedule.hour(), 25);
  EXPECT_EQ(schedule.minute(), -1);
}

TEST(PickupScheduleTest, ValuesSurviveARestartThroughTheDefaultsFile) {
  testing::TempDir dir;
  {
    FileDefaults defaults(dir / "defaults.json");
    PickupSchedule schedule(defaults);
    schedule.setWeekday(6);
    schedule.setHour(21);
    schedule.setMinute(45);
    schedule.setSizeLimitGB(12);
    schedule.setItemLimit(250);
  }
  FileDefaults defaults(dir / "defaults.json");
  PickupSchedule schedule(defaults);
  EXPECT_EQ(schedule.weekday(), 6);
  EXPECT_EQ(schedule.hour(), 21);
  EXPECT_EQ(schedule.minute(), 45);
  EXPECT_EQ(schedule.sizeLimitGB(), 12);
  EXPECT_EQ(schedule.itemLimit(), 250);
}

TEST(PickupScheduleTest, StoredValuesBeyondIntStayOutOfRange) {
  InMemoryDefaults defaults(
      {{"pickupWeekday", std::int64_t{1} << 32 | 3}, {"pickupHour", -(std::int64_t{1} << 40)}});
  PickupSchedule schedule(defaults);
  EXPECT_EQ(schedule.weekday(), INT_MAX) << "never wraps into Tuesday";
  EXPECT_EQ(schedule.hour(), INT_MIN);
  const Date monday = ny(6, 3, 12, 0);
  EXPECT_EQ(schedule.nextPickup(monday, newYork), monday);
}

}  // namespace
}  // namespace bramblet
