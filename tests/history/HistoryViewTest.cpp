#include <gtest/gtest.h>

#include <clocale>

#include "history/HistoryView.h"
#include "platform/core/ByteCount.h"
#include "support/LocalTime.h"

namespace bramblet {
namespace {

using testing::localTime;

const Calendar kBerlin("en_US", "Europe/Berlin");

Receipt receipt(Date date, Receipt::Kind kind = Receipt::Kind::pickedUp) {
  Receipt r;
  r.date = date;
  r.kind = kind;
  return r;
}

TEST(HistoryViewTest, SizeTextSwitchesToTenthsOfAGigabyteAtNinetyNinePointFiveHundredths) {
  EXPECT_EQ(HistoryView::sizeText(994'999'999), ByteCount::fileStyle(994'999'999));
  const struct {
    std::int64_t bytes;
    const char* text;
  } cases[] = {{995'000'000, "1.0 GB"},
               {1'049'999'999, "1.0 GB"},
               {1'050'000'000, "1.1 GB"},
               {12'340'000'000, "12.3 GB"},
               {9'999'999'999'999, "10000.0 GB"}};
  for (const auto& c : cases) EXPECT_EQ(HistoryView::sizeText(c.bytes), c.text) << c.bytes;
}

TEST(HistoryViewTest, SizeTextIgnoresTheProcessLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  if (previous == nullptr) GTEST_SKIP() << "no German locale on this machine";
  EXPECT_EQ(HistoryView::sizeText(1'050'000'000), "1.1 GB");
  std::setlocale(LC_NUMERIC, "C");
}

TEST(HistoryViewTest, LastPickupLine) {
  const Date now = localTime(kBerlin, 2026, 3, 10, 9, 0);
  const Date earlierToday = localTime(kBerlin, 2026, 3, 10, 0, 5);
  const Date yesterdayLate = localTime(kBerlin, 2026, 3, 9, 23, 55);
  const Date lastWeek = localTime(kBerlin, 2026, 3, 3, 7, 0);
  const Date lastYear = localTime(kBerlin, 2025, 12, 30, 7, 0);
  const auto skipped = Receipt::Kind::skipped;
  const struct {
    std::vector<Receipt> receipts;
    const char* line;
  } cases[] = {
      {{}, "No pickups yet"},
      {{receipt(earlierToday, skipped), receipt(lastWeek, skipped)}, "No pickups yet"},
      {{receipt(earlierToday)}, "Last pickup today"},
      {{receipt(yesterdayLate)}, "Last pickup yesterday"},
      {{receipt(lastWeek)}, "Last pickup Mar 3"},
      {{receipt(lastYear)}, "Last pickup Dec 30, 2025"},
      // The newest pickup decides, wherever it stands in the list; skips do not count.
      {{receipt(yesterdayLate, skipped), receipt(lastYear), receipt(lastWeek)},
       "Last pickup Mar 3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(HistoryView::lastPickupLine(c.receipts, now, kBerlin), c.line);
  }
}

TEST(HistoryViewTest, FormatDateUsesTheCalendarsLocaleAndZone) {
  const Date moment = Date::fromUnixTime(1'767'225'600);  // 2026-01-01 00:00 UTC
  EXPECT_EQ(HistoryView::formatDate(moment, "MMMd", Calendar("en_US", "America/New_York")),
            "Dec 31");
  EXPECT_EQ(HistoryView::formatDate(moment, "yMMMd", Calendar("de_DE", "Europe/Berlin")),
            "1. Jan. 2026");
}

}  // namespace
}  // namespace bramblet
