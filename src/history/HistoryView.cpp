#include "history/HistoryView.h"

#include <cmath>
#include <optional>

#include "platform/core/ByteCount.h"
#include "platform/core/DateText.h"

namespace bramblet {

namespace {

// The newest picked-up receipt; among equal dates the first in the list.
std::optional<Date> newestPickup(const std::vector<Receipt>& receipts) {
  std::optional<Date> newest;
  for (const Receipt& receipt : receipts) {
    if (receipt.kind != Receipt::Kind::pickedUp) continue;
    if (!newest || *newest < receipt.date) newest = receipt.date;
  }
  return newest;
}

std::string dayText(Date date, Date now, const Calendar& calendar) {
  return HistoryView::formatDate(date, calendar.isSameYear(date, now) ? "MMMd" : "yMMMd", calendar);
}

}  // namespace

std::string HistoryView::lastPickupLine(const std::vector<Receipt>& receipts, Date now,
                                        const Calendar& calendar) {
  const std::optional<Date> newest = newestPickup(receipts);
  if (!newest) return "No pickups yet";
  if (calendar.isSameDay(*newest, now)) return "Last pickup today";
  const std::optional<Date> yesterday = calendar.addingDays(-1, now);
  if (yesterday && calendar.isSameDay(*newest, *yesterday)) return "Last pickup yesterday";
  return "Last pickup " + dayText(*newest, now, calendar);
}

std::string HistoryView::sizeText(std::int64_t bytes) {
  const double gigabytes = static_cast<double>(bytes) / 1'000'000'000.0;
  if (gigabytes < 0.995) return ByteCount::fileStyle(bytes);
  // Tenths as a whole number, written by hand: the C library's printf follows the process
  // locale, which the toolkit sets from the environment ("1,0 GB" under German).
  const auto tenths = static_cast<std::int64_t>(std::round(gigabytes * 10));
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " GB";
}

std::string HistoryView::formatDate(Date date, std::string_view skeleton,
                                    const Calendar& calendar) {
  return DateText::format(date, skeleton, calendar);
}

}  // namespace bramblet
