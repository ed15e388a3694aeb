#pragma once

#include <functional>
#include <string>

#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/ui/View.h"

namespace bramblet {

// The small menu-like card under the panel's next-pickup chip: the coming pickup in one
// line, then a row that skips (or stops skipping) that pickup and one that pauses (or
// resumes) the service. It shows only what it is handed; without a skip action its row is
// dimmed and does nothing.
//
//   SchedulePopover{SchedulePopover::makeDateLine(next, calendar), false, false, skip, pause}
struct SchedulePopover {
  static constexpr double width = 200;

  std::string dateLine;
  bool isSkipping = false;
  bool isPaused = false;
  std::function<void()> onToggleSkip;  // optional
  std::function<void()> onTogglePause;

  ui::View body() const;

  // "Tue Jun 4 · 7:00 AM": the day without commas, the time with ordinary spaces.
  static std::string makeDateLine(Date date, const Calendar& calendar);
};

}  // namespace bramblet
