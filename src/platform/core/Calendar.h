#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Date.h"

namespace bramblet {

// The wall-clock fields of a moment in a calendar's time zone. Weekday: 1 = Sunday ... 7.
struct DateComponents {
  int year = 0;
  int month = 0;  // 1 ... 12
  int day = 0;    // 1 ... 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 0;

  friend bool operator==(const DateComponents&, const DateComponents&) = default;
};

// A Gregorian calendar for one locale and one time zone, on ICU. A cheap value to copy;
// every operation is const and safe to call from any thread.
//
// Wall times that do not exist (a daylight-saving gap) move to the next existing time;
// wall times that occur twice take the first occurrence. Weekdays count 1 = Sunday ... 7.
class Calendar {
 public:
  // localeId: an ICU/POSIX locale such as "en_US" or "de_DE"; timeZoneId: an Olson id such
  // as "Europe/Berlin" (an unknown id falls back to "UTC"). An empty id means the user's.
  // firstWeekday 0 = the locale's.
  Calendar(std::string localeId, std::string timeZoneId, int firstWeekday = 0);

  // The user's calendar: locale from LC_ALL / LC_TIME / LANG, time zone from TZ or
  // /etc/localtime.
  static Calendar current();

  const std::string& localeId() const { return localeId_; }
  const std::string& timeZoneId() const { return timeZoneId_; }
  int firstWeekday() const;  // 1 = Sunday ... 7, the locale's when not given

  // The first moment strictly after `after` that falls on `weekday` at hour:minute:00.
  // Absent when a component is out of range (weekday 1-7, hour 0-23, minute 0-59).
  std::optional<Date> nextDate(Date after, int weekday, int hour, int minute) const;

  // The first moment of the day that holds `date`.
  Date startOfDay(Date date) const;

  // The same wall time `days` calendar days later (earlier when negative).
  std::optional<Date> addingDays(int days, Date date) const;

  // `date`'s day at hour:minute:second. Absent when a component is out of range.
  std::optional<Date> settingHourMinuteSecond(Date date, int hour, int minute, int second) const;

  bool isSameDay(Date a, Date b) const;
  // The same minute of the calendar's wall clock, and the same occurrence of it when a
  // daylight-saving change repeats the hour.
  bool isSameMinute(Date a, Date b) const;
  bool isSameYear(Date a, Date b) const;

  // Complete calendar days from `from` to `to` (negative when `to` is earlier).
  std::optional<int> daysBetween(Date from, Date to) const;

  int weekday(Date date) const;  // 1 = Sunday ... 7
  DateComponents components(Date date) const;

  // Locale's weekday names, index 0 = Sunday: "Sunday", "Sun", "S".
  std::vector<std::string> weekdaySymbols() const;
  std::vector<std::string> shortWeekdaySymbols() const;
  std::vector<std::string> veryShortStandaloneWeekdaySymbols() const;

  friend bool operator==(const Calendar& a, const Calendar& b) {
    return a.localeId_ == b.localeId_ && a.timeZoneId_ == b.timeZoneId_ &&
           a.firstWeekday_ == b.firstWeekday_;
  }

 private:
  struct Prototype;  // the configured ICU calendar every operation clones

  std::string localeId_;
  std::string timeZoneId_;
  int firstWeekday_ = 0;
  std::shared_ptr<const Prototype> prototype_;
};

}  // namespace bramblet
