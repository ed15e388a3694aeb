/*
 * Shows the pickup time as a pop-up field and turns clicks, menu choices and accessibility
 * adjustments into writes to the hour and minute bindings. Chevron taps and adjustments meet in
 * step(), menu choices in setWholeHour(). The field keeps no time of its own, and each handler
 * captures a copy of it that reads the bindings when it runs.
 */
#include "settings/TimeField.h"

#include <cstdint>

#include "panel/controls/PopupFieldLabel.h"
#include "platform/core/DateText.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"

namespace bramblet {

namespace {

using namespace ui;

constexpr int kStepMinutes = 15;
constexpr std::int64_t kMinutesPerDay = 24 * 60;

// A transparent half of the stepper column that takes taps over the whole of its rectangle.
View stepArea(std::function<void()> action) {
  return Rectangle()
      .fill(Color::clear())
      .frame(20, 14)
      .contentShape(Rectangle())
      .onTapGesture(std::move(action));
}

}  // namespace

std::string TimeField::formatTime(int hour, int minute, const Calendar& calendar, Date now) {
  const Date time = calendar.settingHourMinuteSecond(now, hour, minute, 0).value_or(now);
  return DateText::format(time, "jmm", calendar);
}

void TimeField::step(int minutes) const {
  // From 23:50, 15 minutes on is 1380 + 50 + 15 = 1445, and 1445 % 1440 = 5 gives 00:05.
  std::int64_t t = std::int64_t{hour.get()} * 60 + minute.get() + minutes;
  t %= kMinutesPerDay;
  // The remainder keeps the sign of a negative total: 00:05 less 15 minutes is -10, which becomes
  // 1430, or 23:50.
  if (t < 0) t += kMinutesPerDay;
  hour.set(static_cast<int>(t / 60));
  minute.set(static_cast<int>(t % 60));
}

void TimeField::adjust(bool increment) const { step(increment ? kStepMinutes : -kStepMinutes); }

void TimeField::setWholeHour(int wholeHour) const {
  hour.set(wholeHour);
  minute.set(0);
}

std::vector<PopupMenuItem> TimeField::hourMenuItems() const {
  const Date now = Date::now();
  // A time between whole hours, such as 7:15, leaves the menu without a check mark.
  const bool onTheHour = minute.get() == 0;
  // The items must not hold the menu that holds them.
  TimeField chooser = *this;
  chooser.menu = nullptr;
  std::vector<PopupMenuItem> items;
  for (int h = 0; h < 24; ++h) {
    PopupMenuItem item = PanelControls::ClosureMenuItem(formatTime(h, 0, calendar, now), "",
                                                        [chooser, h] { chooser.setWholeHour(h); });
    item.checked = onTheHour && h == hour.get();
    items.push_back(std::move(item));
  }
  return items;
}

void TimeField::showHourMenu() const { menu->popUp(hourMenuItems()); }

View TimeField::body() const {
  const std::string text = formatTime(hour.get(), minute.get(), calendar);
  // The two halves, 20 by 14 each, stack without a gap: the upper one adds a quarter of an hour,
  // the lower one takes it off.
  View stepper = VStack(HorizontalAlignment::center, 0,
                        {stepArea([field = *this] { field.step(kStepMinutes); }),
                         stepArea([field = *this] { field.step(-kStepMinutes); })});
  return PopupFieldLabel(text, 86)
      .contentShape(Rectangle())
      .onTapGesture([field = *this] { field.showHourMenu(); })
      .overlay(stepper, Alignment::trailing)
      .accessibilityElement(AccessibilityChildren::ignore)
      .accessibilityLabel("Pickup time")
      .accessibilityValue(text)
      .accessibilityAddTraits(AccessibilityTrait::adjustable)
      .accessibilityAdjustableAction([field = *this](bool increment) { field.adjust(increment); });
}

}  // namespace bramblet
