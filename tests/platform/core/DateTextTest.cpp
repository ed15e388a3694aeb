#include <gtest/gtest.h>

#include "platform/core/DateText.h"

namespace bramblet {
namespace {

// Tuesday 2 January 2024, 07:05 and 07:00 UTC.
const Date fiveAfterSeven = Date::fromUnixTime(1704179100);
const Date seven = Date::fromUnixTime(1704178800);

struct TextCase {
  const char* locale;
  const char* skeleton;
  Date date;
  const char* expected;
};

TEST(DateTextTest, TemplatesFollowTheLocale) {
  const TextCase cases[] = {
      {"en_US", "EEEE", seven, "Tuesday"},
      {"en_US", "EEE", seven, "Tue"},
      {"en_US", "EEEMMMd", seven, "Tue, Jan 2"},
      {"en_US", "MMMd", seven, "Jan 2"},
      {"en_US", "yMMMd", seven, "Jan 2, 2024"},
      {"en_US", "jmm", fiveAfterSeven, "7:05\u202FAM"},
      {"en_US", "j", seven, "7\u202FAM"},
      {"en_GB", "EEEE", seven, "Tuesday"},
      {"en_GB", "EEEMMMd", seven, "Tue, 2 Jan"},
      {"en_GB", "yMMMd", seven, "2 Jan 2024"},
      {"en_GB", "jmm", fiveAfterSeven, "07:05"},
      {"en_GB", "j", seven, "07"},
      {"de_DE", "EEEE", seven, "Dienstag"},
      {"de_DE", "EEE", seven, "Di"},
      {"de_DE", "EEEMMMd", seven, "Di., 2. Jan."},
      {"de_DE", "MMMd", seven, "2. Jan."},
      {"de_DE", "yMMMd", seven, "2. Jan. 2024"},
      {"de_DE", "jmm", fiveAfterSeven, "07:05"},
      {"de_DE", "j", seven, "07 Uhr"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateText::format(c.date, c.skeleton, Calendar(c.locale, "UTC")), c.expected)
        << c.locale << " " << c.skeleton;
  }
}

TEST(DateTextTest, TextsAreInTheCalendarsTimeZone) {
  // 07:05 UTC is still Monday evening in Los Angeles.
  Calendar losAngeles("en_US", "America/Los_Angeles");
  EXPECT_EQ(DateText::format(fiveAfterSeven, "EEEE", losAngeles), "Monday");
  EXPECT_EQ(DateText::format(fiveAfterSeven, "jmm", losAngeles), "11:05\u202FPM");
}

}  // namespace
}  // namespace bramblet
