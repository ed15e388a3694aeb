#pragma once

#include <memory>
#include <string>
#include <vector>

#include "panel/controls/PanelControls.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/ui/Binding.h"
#include "platform/ui/View.h"

namespace bramblet {

// The pickup time in the look of a pop-up field: a click opens a menu of the 24 whole
// hours, while the up and down chevrons at its trailing edge step the time by a quarter of
// an hour, wrapping around midnight. It edits the two bindings and nothing else.
struct TimeField {
  ui::Binding<int> hour;
  ui::Binding<int> minute;
  Calendar calendar = Calendar::current();
  std::shared_ptr<PopupMenu> menu = PanelControls::systemMenu();

  ui::View body() const;

  // The time of day in the calendar locale's 12- or 24-hour style ("7:00 AM", "07:00"), on
  // the day of `now`; a time that day skips reads as the next one that exists.
  static std::string formatTime(int hour, int minute, const Calendar& calendar,
                                Date now = Date::now());

  // Moves the time by `minutes`, folded into one day. Works in 64 bits, so a stored hour of
  // any size (a hand-edited defaults file) is folded too: hour 30 + 15 minutes gives 06:15.
  void step(int minutes) const;
  void adjust(bool increment) const;
  void setWholeHour(int wholeHour) const;
  std::vector<PopupMenuItem> hourMenuItems() const;
  void showHourMenu() const;
};

}  // namespace bramblet
