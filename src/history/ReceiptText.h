#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Calendar.h"
#include "platform/core/Date.h"

// Pieces of text the receipt card and the skipped slip share.
namespace bramblet::ReceiptText {

// "No. 0042": four digits at least, larger numbers in full.
std::string number(std::int64_t number);
// "Tue Mar 10": the short weekday and the short month and day.
std::string dayText(Date date, const Calendar& calendar);
// "Mar 10", or "Dec 30, 2025" outside the year of `now`.
std::string dayInYearText(Date date, Date now, const Calendar& calendar);
// "1 item", "0 items", "2 items".
std::string itemCount(std::int64_t count);

}  // namespace bramblet::ReceiptText
