#pragma once

#include <ctime>

#include "platform/core/Calendar.h"
#include "platform/core/Date.h"

namespace bramblet::testing {

// A wall time in the calendar's zone. Noon UTC lies on the same calendar day in every zone
// the tests use, so setting the time of that day gives the wanted moment (a time in a
// daylight-saving gap moves on, a repeated one takes its first occurrence).
inline Date localTime(const Calendar& calendar, int year, int month, int day, int hour, int minute,
                      int second = 0) {
  std::tm noon{};
  noon.tm_year = year - 1900;
  noon.tm_mon = month - 1;
  noon.tm_mday = day;
  noon.tm_hour = 12;
  const Date utcNoon = Date::fromUnixTime(static_cast<double>(timegm(&noon)));
  return *calendar.settingHourMinuteSecond(utcNoon, hour, minute, second);
}

}  // namespace bramblet::testing
