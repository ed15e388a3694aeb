#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "platform/core/Calendar.h"

namespace bramblet {
namespace {

// A moment given as its UTC wall time.
Date utc(int year, int month, int day, int hour, int minute, int second = 0) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  return Date::fromUnixTime(static_cast<double>(timegm(&parts)));
}

const Calendar newYork("en_US", "America/New_York");
const Calendar berlin("de_DE", "Europe/Berlin");

constexpr int sunday = 1, tuesday = 3;

struct NextDateCase {
  const char* what;
  const Calendar* calendar;
  Date after;
  int weekday, hour, minute;
  Date expected;
};

TEST(CalendarTest, NextDateFindsTheFirstMatchStrictlyAfter) {
  Date tuesdaySeven = utc(2024, 1, 2, 12, 0);  // 07:00 EST
  const NextDateCase cases[] = {
      {"later this week", &newYork, utc(2024, 1, 1, 17, 0), tuesday, 7, 0, tuesdaySeven},
      {"one second before", &newYork, tuesdaySeven.addingTimeInterval(-1), tuesday, 7, 0,
       tuesdaySeven},
      {"half a second before", &newYork, tuesdaySeven.addingTimeInterval(-0.5), tuesday, 7, 0,
       tuesdaySeven},
      {"exactly at the moment: a week later", &newYork, tuesdaySeven, tuesday, 7, 0,
       utc(2024, 1, 9, 12, 0)},
      {"later the same day: a week later", &newYork, utc(2024, 1, 2, 15, 0), tuesday, 7, 0,
       utc(2024, 1, 9, 12, 0)},
      {"00:30 the next day", &berlin, utc(2024, 1, 1, 22, 0), tuesday, 0, 30,
       utc(2024, 1, 1, 23, 30)},
      {"New York gap: 02:30 moves to 03:00 EDT", &newYork, utc(2024, 3, 9, 17, 0), sunday, 2, 30,
       utc(2024, 3, 10, 7, 0)},
      {"New York repeat: 01:30 takes EDT", &newYork, utc(2024, 11, 2, 16, 0), sunday, 1, 30,
       utc(2024, 11, 3, 5, 30)},
      {"New York repeat, after the first: next week", &newYork, utc(2024, 11, 3, 5, 40), sunday, 1,
       30, utc(2024, 11, 10, 6, 30)},
      {"Berlin gap: 02:30 moves to 03:00 CEST", &berlin, utc(2024, 3, 30, 12, 0), sunday, 2, 30,
       utc(2024, 3, 31, 1, 0)},
      {"Berlin repeat: 02:30 takes CEST", &berlin, utc(2024, 10, 26, 12, 0), sunday, 2, 30,
       utc(2024, 10, 27, 0, 30)},
  };
  for (const auto& c : cases) {
    auto found = c.calendar->nextDate(c.after, c.weekday, c.hour, c.minute);
    ASSERT_TRUE(found.has_value()) << c.what;
    EXPECT_EQ(*found, c.expected) << c.what << ": got " << found->timeIntervalSince(c.expected)
                                  << " s off";
  }
}

TEST(CalendarTest, NextDateFindsNothingForComponentsOutOfRange) {
  Date after = utc(2024, 1, 1, 12, 0);
  const int cases[][3] = {{0, 7, 0}, {8, 7, 0}, {3, 24, 0}, {3, -1, 0}, {3, 7, 60}, {3, 7, -1}};
  for (const auto& [weekday, hour, minute] : cases) {
    EXPECT_FALSE(newYork.nextDate(after, weekday, hour, minute))
        << weekday << " " << hour << ":" << minute;
  }
}

TEST(CalendarTest, DayArithmeticFollowsTheWallClockAcrossDaylightSaving) {
  Date saturdayNoon = utc(2024, 3, 9, 17, 0);  // 12:00 EST
  Date sundayNoon = utc(2024, 3, 10, 16, 0);   // 12:00 EDT, 23 hours later
  EXPECT_EQ(newYork.addingDays(1, saturdayNoon), sundayNoon);
  EXPECT_EQ(newYork.addingDays(-1, sundayNoon), saturdayNoon);
  EXPECT_EQ(newYork.startOfDay(sundayNoon), utc(2024, 3, 10, 5, 0));
  EXPECT_EQ(newYork.settingHourMinuteSecond(sundayNoon, 2, 30, 0), utc(2024, 3, 10, 7, 0));
  EXPECT_EQ(newYork.settingHourMinuteSecond(sundayNoon, 18, 0, 0), utc(2024, 3, 10, 22, 0));
  EXPECT_EQ(newYork.daysBetween(saturdayNoon, sundayNoon), 1);
  EXPECT_EQ(newYork.daysBetween(sundayNoon, saturdayNoon), -1);
  EXPECT_EQ(newYork.daysBetween(saturdayNoon, sundayNoon.addingTimeInterval(-1)), 0);
}

TEST(CalendarTest, ADayThatBeginsInAGapStartsAtItsFirstExistingMoment) {
  // Havana springs forward at midnight: 10 March 2024 begins at 01:00 CDT.
  const Calendar havana("es_CU", "America/Havana");
  EXPECT_EQ(havana.startOfDay(utc(2024, 3, 10, 17, 0)), utc(2024, 3, 10, 5, 0));
}

TEST(CalendarTest, SettingATimeOutOfRangeFindsNothing) {
  Date day = utc(2024, 1, 2, 12, 0);
  EXPECT_FALSE(berlin.settingHourMinuteSecond(day, 24, 0, 0));
  EXPECT_FALSE(berlin.settingHourMinuteSecond(day, 7, 60, 0));
  EXPECT_FALSE(berlin.settingHourMinuteSecond(day, 7, 0, -1));
}

TEST(CalendarTest, DayAndMinuteTestsUseTheCalendarsTimeZone) {
  Date lateEvening = utc(2024, 1, 2, 4, 0);  // 23:00 on Jan 1 in New York
  Date morning = utc(2024, 1, 2, 12, 0);
  EXPECT_FALSE(newYork.isSameDay(lateEvening, morning));
  EXPECT_TRUE(berlin.isSameDay(lateEvening, morning));
  EXPECT_TRUE(newYork.isSameMinute(morning, morning.addingTimeInterval(59.9)));
  EXPECT_FALSE(newYork.isSameMinute(morning, morning.addingTimeInterval(60)));
  Date firstHalfPastOne = utc(2024, 11, 3, 5, 30);  // 01:30 EDT; 01:30 EST follows an hour later
  EXPECT_FALSE(newYork.isSameMinute(firstHalfPastOne, firstHalfPastOne.addingTimeInterval(3600)));
  EXPECT_TRUE(newYork.isSameMinute(firstHalfPastOne, firstHalfPastOne.addingTimeInterval(30)));
  EXPECT_TRUE(newYork.isSameYear(utc(2024, 1, 1, 5, 0), utc(2024, 12, 31, 12, 0)));
  EXPECT_FALSE(newYork.isSameYear(utc(2024, 1, 1, 4, 59), utc(2024, 1, 1, 5, 0)));
}

TEST(CalendarTest, WeekdaysCountFromSundayAsOne) {
  Date sunday = utc(2024, 1, 7, 12, 0);
  EXPECT_EQ(newYork.weekday(sunday), 1);
  EXPECT_EQ(newYork.weekday(sunday.addingTimeInterval(6 * 86400)), 7);
  EXPECT_EQ(newYork.components(utc(2024, 3, 10, 7, 0)), (DateComponents{2024, 3, 10, 3, 0, 0, 1}));

  EXPECT_EQ(newYork.weekdaySymbols().front(), "Sunday");
  EXPECT_EQ(newYork.weekdaySymbols().at(6), "Saturday");
  EXPECT_EQ(newYork.shortWeekdaySymbols().at(1), "Mon");
  EXPECT_EQ(newYork.veryShortStandaloneWeekdaySymbols().at(2), "T");
  EXPECT_EQ(berlin.weekdaySymbols().front(), "Sonntag");
  EXPECT_EQ(berlin.weekdaySymbols().size(), 7u);
}

TEST(CalendarTest, FirstWeekdayIsTheLocalesUnlessGiven) {
  EXPECT_EQ(newYork.firstWeekday(), 1);
  EXPECT_EQ(berlin.firstWeekday(), 2);
  EXPECT_EQ(Calendar("en_US", "UTC", 2).firstWeekday(), 2);
}

TEST(CalendarTest, AnUnknownTimeZoneFallsBackToUtc) {
  Calendar calendar("en_US", "Mars/Olympus_Mons");
  EXPECT_EQ(calendar.timeZoneId(), "UTC");
  EXPECT_EQ(calendar.startOfDay(utc(2024, 1, 2, 12, 0)), utc(2024, 1, 2, 0, 0));
}

TEST(CalendarTest, DaysBetweenCopesWithTheDistantPast) {
  auto days = newYork.daysBetween(Date::distantPast(), utc(2024, 1, 1, 12, 0));
  ASSERT_TRUE(days.has_value());
  EXPECT_GT(*days, 730000);
}

TEST(CalendarTest, CurrentReadsTheUsersLocaleAndTimeZone) {
  // Each test runs in its own process under CTest, so changing the environment is contained.
  ::setenv("LC_ALL", "de_DE.UTF-8", 1);
  ::setenv("TZ", "Asia/Tokyo", 1);
  Calendar calendar = Calendar::current();
  Calendar unnamed("", "");
  ::unsetenv("LC_ALL");
  ::unsetenv("TZ");
  EXPECT_EQ(calendar.localeId(), "de_DE");
  EXPECT_EQ(calendar.timeZoneId(), "Asia/Tokyo");
  EXPECT_EQ(unnamed, calendar) << "empty ids mean the user's";
}

}  // namespace
}  // namespace bramblet
