/*
 * Formats receipt numbers, dates and item counts in one place, leaving the date patterns to
 * HistoryView.
 */
#include "history/ReceiptText.h"

#include <cstdio>

#include "history/HistoryView.h"

namespace bramblet::ReceiptText {

std::string number(std::int64_t number) {
  // The longest 64-bit number has 20 characters with its sign, so prefix, number and terminator
  // need 25 bytes at most.
  char text[32];
  std::snprintf(text, sizeof text, "No. %04lld", static_cast<long long>(number));
  return text;
}

std::string dayText(Date date, const Calendar& calendar) {
  return HistoryView::formatDate(date, "EEE", calendar) + " " +
         HistoryView::formatDate(date, "MMMd", calendar);
}

// The year depends on the calendar year, not on the time elapsed, so on January 1 the day before
// already shows its year.
std::string dayInYearText(Date date, Date now, const Calendar& calendar) {
  return HistoryView::formatDate(date, calendar.isSameYear(date, now) ? "MMMd" : "yMMMd", calendar);
}

std::string itemCount(std::int64_t count) {
  return std::to_string(count) + (count == 1 ? " item" : " items");
}

}  // namespace bramblet::ReceiptText
