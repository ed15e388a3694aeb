#pragma once

#include <string>

#include "engine/Receipt.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/ui/View.h"

namespace bramblet {

// A skipped week drawn as a short slip of receipt paper, 304 x 179: the bag kept for next
// week under a red "SKIPPED" stamp, and what stays in the can until the next pickup. Dates
// are in `calendar`; `now` decides whether the skipped day needs its year.
struct SkippedSlip {
  Receipt receipt;
  Calendar calendar = Calendar::current();
  Date now = Date::now();

  ui::View body() const;

  // The receipt's next pickup; else a week after the skipped one; else the skipped one.
  Date nextPickupDate() const;
  std::string headerLine() const;
  // "You skipped Mar 10.", "3 items, 1.2 GB stay in the can for next week.",
  // "Next pickup Tue Mar 17".
  std::string skippedLine() const;
  std::string keptLine() const;
  std::string nextPickupLine() const;
};

}  // namespace bramblet
