#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Receipt.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"

namespace bramblet {

// The History tab. Its shared texts are used by the panel's empty card and the receipts too.
struct HistoryView {
  // "No pickups yet", "Last pickup today", "Last pickup yesterday" or "Last pickup Mar 3".
  static std::string lastPickupLine(const std::vector<Receipt>& receipts, Date now,
                                    const Calendar& calendar);

  // A receipt's size: "1.0 GB" and up with one decimal, smaller sizes as the file sizes read.
  static std::string sizeText(std::int64_t bytes);

  // `date` in the calendar's locale and zone from a template of fields ("EEE", "MMMd", ...).
  static std::string formatDate(Date date, std::string_view skeleton, const Calendar& calendar);
};

}  // namespace bramblet
