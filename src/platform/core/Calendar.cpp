#include "platform/core/Calendar.h"

#include <unicode/dtfmtsym.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <cmath>

#include "platform/core/UserLocale.h"

namespace bramblet {

struct Calendar::Prototype {
  std::unique_ptr<icu::Calendar> calendar;
  icu::Locale locale;
};

namespace {

constexpr double millisecondsPerSecond = 1000.0;

UDate toUDate(Date date) { return date.timeIntervalSince1970() * millisecondsPerSecond; }
Date fromUDate(UDate udate) { return Date::fromUnixTime(udate / millisecondsPerSecond); }

std::unique_ptr<icu::TimeZone> makeTimeZone(std::string& id) {
  std::unique_ptr<icu::TimeZone> zone(
      icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(id)));
  if (*zone == icu::TimeZone::getUnknown()) {
    id = "UTC";
    zone.reset(icu::TimeZone::createTimeZone("UTC"));
  }
  return zone;
}

bool inRange(int value, int low, int high) { return value >= low && value <= high; }

std::vector<std::string> toStrings(const icu::UnicodeString* symbols, int32_t count) {
  // ICU's weekday arrays leave entry 0 empty and start at 1 = Sunday.
  std::vector<std::string> result;
  for (int32_t i = 1; i < count; ++i) {
    std::string text;
    symbols[i].toUTF8String(text);
    result.push_back(std::move(text));
  }
  return result;
}

}  // namespace

// Every operation works on its own clone, so a Calendar value is safe to share across threads.
class CalendarWork {
 public:
  explicit CalendarWork(const icu::Calendar& prototype) : calendar_(prototype.clone()) {}

  CalendarWork& at(Date date) {
    calendar_->setTime(toUDate(date), status_);
    return *this;
  }
  int field(UCalendarDateFields which) { return calendar_->get(which, status_); }

  // The moment of a wall time; day may run past the month's end (the calendar is lenient).
  std::optional<Date> wallTime(int year, int month0, int day, int hour, int minute, int second) {
    calendar_->clear();
    calendar_->set(year, month0, day, hour, minute, second);
    UDate result = calendar_->getTime(status_);
    if (U_FAILURE(status_)) return std::nullopt;
    return fromUDate(result);
  }

  // The wall time on the day that holds `date`.
  std::optional<Date> onDayOf(Date date, int hour, int minute, int second) {
    at(date);
    return wallTime(field(UCAL_EXTENDED_YEAR), field(UCAL_MONTH), field(UCAL_DATE), hour, minute,
                    second);
  }

  icu::Calendar& calendar() { return *calendar_; }
  UErrorCode& status() { return status_; }
  bool ok() const { return U_SUCCESS(status_); }

 private:
  std::unique_ptr<icu::Calendar> calendar_;
  UErrorCode status_ = U_ZERO_ERROR;
};

Calendar::Calendar(std::string localeId, std::string timeZoneId, int firstWeekday)
    : localeId_(localeId.empty() ? UserLocale::localeId("LC_TIME") : std::move(localeId)),
      timeZoneId_(timeZoneId.empty() ? UserLocale::timeZoneId() : std::move(timeZoneId)),
      firstWeekday_(inRange(firstWeekday, 1, 7) ? firstWeekday : 0) {
  auto prototype = std::make_shared<Prototype>();
  prototype->locale = icu::Locale(localeId_.c_str());
  UErrorCode status = U_ZERO_ERROR;
  auto calendar = std::make_unique<icu::GregorianCalendar>(makeTimeZone(timeZoneId_).release(),
                                                           prototype->locale, status);
  if (U_FAILURE(status)) {
    // Only an unusable locale gets here; the root locale still calculates correctly.
    status = U_ZERO_ERROR;
    prototype->locale = icu::Locale::getRoot();
    calendar = std::make_unique<icu::GregorianCalendar>(makeTimeZone(timeZoneId_).release(),
                                                        prototype->locale, status);
  }
  calendar->setLenient(true);
  calendar->setSkippedWallTimeOption(UCAL_WALLTIME_NEXT_VALID);
  calendar->setRepeatedWallTimeOption(UCAL_WALLTIME_FIRST);
  if (firstWeekday_ != 0)
    calendar->setFirstDayOfWeek(static_cast<UCalendarDaysOfWeek>(firstWeekday_));
  prototype->calendar = std::move(calendar);
  prototype_ = std::move(prototype);
}

Calendar Calendar::current() {
  return Calendar(UserLocale::localeId("LC_TIME"), UserLocale::timeZoneId());
}

int Calendar::firstWeekday() const { return prototype_->calendar->getFirstDayOfWeek(); }

std::optional<Date> Calendar::nextDate(Date after, int weekday, int hour, int minute) const {
  if (!inRange(weekday, 1, 7) || !inRange(hour, 0, 23) || !inRange(minute, 0, 59)) {
    return std::nullopt;
  }
  CalendarWork work(*prototype_->calendar);
  work.at(after);
  int year = work.field(UCAL_EXTENDED_YEAR);
  int month = work.field(UCAL_MONTH);
  int day = work.field(UCAL_DATE);
  int daysAhead = (weekday - work.field(UCAL_DAY_OF_WEEK) + 7) % 7;
  if (!work.ok()) return std::nullopt;
  // The matching day of this week can lie at or before `after` (earlier that day); the
  // week after cannot, but a third try keeps a day of odd length from ending the search.
  for (int week = 0; week < 3; ++week, daysAhead += 7) {
    auto candidate = work.wallTime(year, month, day + daysAhead, hour, minute, 0);
    if (!candidate) return std::nullopt;
    if (*candidate > after) return candidate;
  }
  return std::nullopt;
}

Date Calendar::startOfDay(Date date) const {
  CalendarWork work(*prototype_->calendar);
  return work.onDayOf(date, 0, 0, 0).value_or(date);
}

std::optional<Date> Calendar::addingDays(int days, Date date) const {
  CalendarWork work(*prototype_->calendar);
  work.at(date);
  work.calendar().add(UCAL_DATE, days, work.status());
  UDate result = work.calendar().getTime(work.status());
  if (!work.ok()) return std::nullopt;
  return fromUDate(result);
}

std::optional<Date> Calendar::settingHourMinuteSecond(Date date, int hour, int minute,
                                                      int second) const {
  if (!inRange(hour, 0, 23) || !inRange(minute, 0, 59) || !inRange(second, 0, 59)) {
    return std::nullopt;
  }
  CalendarWork work(*prototype_->calendar);
  return work.onDayOf(date, hour, minute, second);
}

DateComponents Calendar::components(Date date) const {
  CalendarWork work(*prototype_->calendar);
  work.at(date);
  DateComponents parts;
  parts.year = work.field(UCAL_EXTENDED_YEAR);
  parts.month = work.field(UCAL_MONTH) + 1;
  parts.day = work.field(UCAL_DATE);
  parts.hour = work.field(UCAL_HOUR_OF_DAY);
  parts.minute = work.field(UCAL_MINUTE);
  parts.second = work.field(UCAL_SECOND);
  parts.weekday = work.field(UCAL_DAY_OF_WEEK);
  return parts;
}

bool Calendar::isSameDay(Date a, Date b) const {
  auto x = components(a);
  auto y = components(b);
  return x.year == y.year && x.month == y.month && x.day == y.day;
}

bool Calendar::isSameMinute(Date a, Date b) const {
  // A repeated hour shows each of its wall minutes twice, an hour apart: matching fields alone
  // would take those two minutes for one.
  if (std::abs(a.timeIntervalSince(b)) >= 60) return false;
  auto x = components(a);
  auto y = components(b);
  return x.year == y.year && x.month == y.month && x.day == y.day && x.hour == y.hour &&
         x.minute == y.minute;
}

bool Calendar::isSameYear(Date a, Date b) const { return components(a).year == components(b).year; }

std::optional<int> Calendar::daysBetween(Date from, Date to) const {
  CalendarWork work(*prototype_->calendar);
  work.at(from);
  int32_t days = work.calendar().fieldDifference(toUDate(to), UCAL_DATE, work.status());
  if (!work.ok()) return std::nullopt;
  return days;
}

int Calendar::weekday(Date date) const { return components(date).weekday; }

namespace {

std::vector<std::string> weekdayNames(const icu::Locale& locale,
                                      icu::DateFormatSymbols::DtContextType context,
                                      icu::DateFormatSymbols::DtWidthType width) {
  UErrorCode status = U_ZERO_ERROR;
  icu::DateFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) return {};
  int32_t count = 0;
  const icu::UnicodeString* names = symbols.getWeekdays(count, context, width);
  return toStrings(names, count);
}

}  // namespace

std::vector<std::string> Calendar::weekdaySymbols() const {
  return weekdayNames(prototype_->locale, icu::DateFormatSymbols::FORMAT,
                      icu::DateFormatSymbols::WIDE);
}

std::vector<std::string> Calendar::shortWeekdaySymbols() const {
  return weekdayNames(prototype_->locale, icu::DateFormatSymbols::FORMAT,
                      icu::DateFormatSymbols::ABBREVIATED);
}

std::vector<std::string> Calendar::veryShortStandaloneWeekdaySymbols() const {
  return weekdayNames(prototype_->locale, icu::DateFormatSymbols::STANDALONE,
                      icu::DateFormatSymbols::NARROW);
}

}  // namespace bramblet
