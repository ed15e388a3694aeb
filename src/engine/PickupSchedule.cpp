#include "engine/PickupSchedule.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/core/DateText.h"

namespace bramblet {

namespace {

// A stored value beyond int's range stays out of range rather than wrapping into a valid one.
int storedInt(const UserDefaults& defaults, std::string_view key) {
  return static_cast<int>(std::clamp<std::int64_t>(defaults.integer(key), INT_MIN, INT_MAX));
}

}  // namespace

PickupSchedule::PickupSchedule(UserDefaults& defaults) : defaults_(defaults) {
  defaults_.registerDefaults({
      {std::string(weekdayKey), std::int64_t{3}},
      {std::string(hourKey), std::int64_t{7}},
      {std::string(minuteKey), std::int64_t{0}},
      {std::string(sizeLimitGBKey), std::int64_t{5}},
      {std::string(itemLimitKey), std::int64_t{100}},
  });
  weekday_.set(storedInt(defaults_, weekdayKey));
  hour_.set(storedInt(defaults_, hourKey));
  minute_.set(storedInt(defaults_, minuteKey));
  sizeLimitGB_.set(storedInt(defaults_, sizeLimitGBKey));
  itemLimit_.set(storedInt(defaults_, itemLimitKey));
}

void PickupSchedule::setAndPersist(Published<int>& property, std::string_view key, int value) {
  property.set(value);
  defaults_.setInteger(key, property.get());
}

std::optional<Date> PickupSchedule::matchingPickup(Date after, const Calendar& calendar) const {
  return calendar.nextDate(after, weekday(), hour(), minute());
}

Date PickupSchedule::nextPickup(Date after, const Calendar& calendar) const {
  return matchingPickup(after, calendar).value_or(after);
}

std::string_view PickupSchedule::timeSkeleton() const { return minute() != 0 ? "jmm" : "j"; }

PickupSchedule::Limit PickupSchedule::exceededLimit(std::int64_t bytes) const {
  const double sizeLimit = static_cast<double>(sizeLimitGB()) * 1e9;
  if (sizeLimit > 0 && static_cast<double>(bytes) > sizeLimit) return {sizeLimitGB(), true};
  return {itemLimit(), false};
}

std::string PickupSchedule::overLimitTitle(std::int64_t bytes) const {
  const Limit limit = exceededLimit(bytes);
  return "Over your " + std::to_string(limit.amount) + (limit.isSize ? " GB" : " item") + " limit";
}

std::string PickupSchedule::description(Date after, const Calendar& calendar) const {
  const Date next = nextPickup(after, calendar);
  return DateText::format(next, "EEEE", calendar) + " at " +
         DateText::format(next, timeSkeleton(), calendar);
}

std::string PickupSchedule::timeText(const Calendar& calendar, Date now) const {
  const Date time = calendar.settingHourMinuteSecond(now, hour(), minute(), 0).value_or(now);
  return DateText::format(time, timeSkeleton(), calendar);
}

bool PickupSchedule::isNightBefore(Date date, const Calendar& calendar) const {
  // Without a matching pickup there is no eve: "the next pickup is now" would keep the can
  // at the curb forever.
  const auto next = matchingPickup(date, calendar);
  if (!next) return false;
  const auto eveDay = calendar.addingDays(-1, calendar.startOfDay(*next));
  if (!eveDay) return false;
  const auto evening = calendar.settingHourMinuteSecond(*eveDay, 18, 0, 0);
  if (!evening) return false;
  return date >= *evening;
}

bool PickupSchedule::isPickupTomorrow(Date date, const Calendar& calendar) const {
  const auto tomorrow = calendar.addingDays(1, date);
  if (!tomorrow) return false;
  return calendar.isSameDay(nextPickup(date, calendar), *tomorrow);
}

std::string PickupSchedule::shortLabel(Date date, const Calendar& calendar) const {
  const Date next = nextPickup(date, calendar);
  if (calendar.isSameDay(next, date)) return "Pickup today";
  if (const auto tomorrow = calendar.addingDays(1, date);
      tomorrow && calendar.isSameDay(next, *tomorrow)) {
    return "Pickup tomorrow";
  }
  const auto days = calendar.daysBetween(calendar.startOfDay(date), calendar.startOfDay(next));
  const std::string_view skeleton = (!days || *days < 6) ? "EEE" : "MMMd";
  return "Pickup " + DateText::format(next, skeleton, calendar);
}

}  // namespace bramblet
