#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/core/UserDefaults.h"
#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"

namespace bramblet {

// The weekly pickup appointment and the can's two limits, kept in the user defaults.
// Weekday counts 1 = Sunday ... 7 = Saturday. Setters publish and write at every assignment,
// also of an unchanged value, and keep whatever integer they are given: keeping values in
// range is the controls' job. Every computation takes its moment and calendar as arguments.
// Main thread only; `defaults` must outlive the schedule.
class PickupSchedule : public ObservableObject {
 public:
  static constexpr std::string_view weekdayKey = "pickupWeekday";
  static constexpr std::string_view hourKey = "pickupHour";
  static constexpr std::string_view minuteKey = "pickupMinute";
  static constexpr std::string_view sizeLimitGBKey = "sizeLimitGB";
  static constexpr std::string_view itemLimitKey = "itemLimit";

  // Registers Tuesday 07:00, 5 GB and 100 items as defaults, then reads the stored values.
  explicit PickupSchedule(UserDefaults& defaults);

  int weekday() const { return weekday_.get(); }
  int hour() const { return hour_.get(); }
  int minute() const { return minute_.get(); }
  int sizeLimitGB() const { return sizeLimitGB_.get(); }
  int itemLimit() const { return itemLimit_.get(); }

  void setWeekday(int value) { setAndPersist(weekday_, weekdayKey, value); }
  void setHour(int value) { setAndPersist(hour_, hourKey, value); }
  void setMinute(int value) { setAndPersist(minute_, minuteKey, value); }
  void setSizeLimitGB(int value) { setAndPersist(sizeLimitGB_, sizeLimitGBKey, value); }
  void setItemLimit(int value) { setAndPersist(itemLimit_, itemLimitKey, value); }

  const Published<int>& publishedWeekday() const { return weekday_; }
  const Published<int>& publishedHour() const { return hour_; }
  const Published<int>& publishedMinute() const { return minute_; }
  const Published<int>& publishedSizeLimitGB() const { return sizeLimitGB_; }
  const Published<int>& publishedItemLimit() const { return itemLimit_; }

  // The first pickup moment strictly after `date` (second 0). When no moment matches the
  // appointment (a weekday, hour or minute out of range), `date` itself.
  Date nextPickup(Date after, const Calendar& calendar) const;
  // "Tuesday at 7 AM": weekday and time of the next pickup after `after`.
  std::string description(Date after, const Calendar& calendar) const;
  // The pickup time of day alone ("7 AM", "7:05 AM"), on the day of `now`.
  std::string timeText(const Calendar& calendar, Date now = Date::now()) const;
  // From 18:00 on the day before the next pickup up to the pickup itself.
  bool isNightBefore(Date date, const Calendar& calendar) const;
  // The next pickup falls on the calendar day after `date`.
  bool isPickupTomorrow(Date date, const Calendar& calendar) const;
  // "Pickup today", "Pickup tomorrow", "Pickup Thu" (2-5 days ahead) or "Pickup Jun 9".
  std::string shortLabel(Date date, const Calendar& calendar) const;

  // The limit a can holding `bytes` is named after when it is over a limit: the size limit
  // when the bytes are over it, else the item limit (a can of small files is over its count).
  struct Limit {
    int amount;
    bool isSize;  // gigabytes; else items
  };
  Limit exceededLimit(std::int64_t bytes) const;
  // "Over your 5 GB limit", or "Over your 100 item limit" for a can over only its item limit.
  std::string overLimitTitle(std::int64_t bytes) const;

 private:
  std::optional<Date> matchingPickup(Date after, const Calendar& calendar) const;
  std::string_view timeSkeleton() const;
  void setAndPersist(Published<int>& property, std::string_view key, int value);

  UserDefaults& defaults_;
  Published<int> weekday_{*this};
  Published<int> hour_{*this};
  Published<int> minute_{*this};
  Published<int> sizeLimitGB_{*this};
  Published<int> itemLimit_{*this};
};

}  // namespace bramblet
