#pragma once

#include "platform/core/Calendar.h"
#include "platform/ui/Binding.h"
#include "platform/ui/View.h"

namespace bramblet {

// The pickup weekday as seven round buttons, Monday first whatever the locale, the chosen
// day filled: 312 x 36. `weekday` counts 1 = Sunday ... 7 = Saturday; a tap writes it.
struct DayCircles {
  // The circles' weekdays from left to right.
  static constexpr int displayOrder[] = {2, 3, 4, 5, 6, 7, 1};

  ui::Binding<int> weekday;
  Calendar calendar = Calendar::current();

  ui::View body() const;
};

}  // namespace bramblet
