#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>

#include "ReceiptFixtures.h"
#include "history/HistoryView.h"
#include "platform/core/ByteCount.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/UiTesting.h"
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

// The texts of the tab as drawn, top to bottom.
std::vector<std::string> shownTexts(const HistoryView& view) {
  ui::LayoutTree tree(view.body(), {360, 324}, ui::testing::environment());
  std::vector<std::string> texts;
  for (const auto& element : ui::Inspector(tree).texts()) texts.push_back(element.text);
  return texts;
}

bool shows(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST(HistoryViewTest, HeroAndEarlierRowsFollowThePreviewAndTheReceipts) {
  const Calendar newYork("en_US", "America/New_York");
  const Date now = localTime(newYork, 2026, 3, 12, 9, 0);
  const Receipt pickup =
      bramblet::testing::receiptWith(2, 41, localTime(newYork, 2026, 3, 10, 7, 0));
  const Receipt skip = bramblet::testing::receiptWith(0, 40, localTime(newYork, 2026, 3, 3, 7, 0),
                                                      Receipt::Kind::skipped);
  const Receipt lastYear =
      bramblet::testing::receiptWith(1, 39, localTime(newYork, 2025, 12, 30, 7, 0));
  const Receipt preview =
      bramblet::testing::receiptWith(1, 42, localTime(newYork, 2026, 3, 17, 7, 0));
  const struct {
    const char* name;
    std::vector<Receipt> receipts;
    std::optional<Receipt> upcoming;
    std::vector<std::string> heroTexts;  // texts only the expected hero shows
    std::vector<std::string> rows;       // the earlier rows' dates and amounts, in order
  } cases[] = {
      {"nothing", {}, std::nullopt, {"No pickups yet."}, {}},
      {"a preview alone", {}, preview, {"No. 0042 · Pickup Tue Mar 17"}, {}},
      {"a preview and three receipts",
       {pickup, skip, lastYear},
       preview,
       {"No. 0042 · Pickup Tue Mar 17"},
       {"Mar 10", HistoryView::sizeText(pickup.totalBytes), "Mar 3", "Skipped", "Dec 30, 2025",
        HistoryView::sizeText(lastYear.totalBytes)}},
      {"one receipt", {pickup}, std::nullopt, {"PICKED UP"}, {}},
      {"three receipts",
       {pickup, skip, lastYear},
       std::nullopt,
       {"PICKED UP"},
       {"Mar 3", "Skipped", "Dec 30, 2025", HistoryView::sizeText(lastYear.totalBytes)}},
      {"a skipped week newest",
       {skip, lastYear},
       std::nullopt,
       {"SKIPPED", "You skipped Mar 3."},
       {"Dec 30, 2025", HistoryView::sizeText(lastYear.totalBytes)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const HistoryView view{c.receipts, now, c.upcoming, newYork};
    const std::vector<std::string> texts = shownTexts(view);
    for (const std::string& text : c.heroTexts) EXPECT_TRUE(shows(texts, text)) << text;
    EXPECT_EQ(shows(texts, "EARLIER"), !c.rows.empty());
    std::vector<std::string> rows;
    auto header = std::find(texts.begin(), texts.end(), "EARLIER");
    if (header != texts.end()) rows.assign(header + 1, texts.end());
    EXPECT_EQ(rows, c.rows);
  }
}

TEST(HistoryViewTest, EarlierListStandsBelowTheHeroAtLeast222Down) {
  const Calendar newYork("en_US", "America/New_York");
  const Date now = localTime(newYork, 2026, 3, 12, 9, 0);
  auto dated = [&](int lines, int day, Receipt::Kind kind = Receipt::Kind::pickedUp) {
    return bramblet::testing::receiptWith(lines, day, localTime(newYork, 2026, 3, day, 7, 0), kind);
  };
  const struct {
    const char* name;
    std::vector<Receipt> receipts;
    std::optional<Receipt> upcoming;
    double listTop;  // the "EARLIER" header's frame
  } cases[] = {
      {"a short slip",
       {dated(0, 10, Receipt::Kind::skipped), dated(1, 3), dated(1, 2)},
       std::nullopt,
       12 + 210 + 14},
      {"a short receipt", {dated(2, 10), dated(1, 3), dated(1, 2)}, std::nullopt, 222 + 14},
      {"a tall preview", {dated(1, 3), dated(1, 2)}, dated(3, 17), 12 + 256 + 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui::LayoutTree tree(HistoryView{c.receipts, now, c.upcoming, newYork}.body(), {360, 324},
                        ui::testing::environment());
    const ui::Inspector inspect(tree);
    const auto header = inspect.text("EARLIER");
    ASSERT_TRUE(header);
    EXPECT_EQ(header->frame.left(), 16);
    EXPECT_NEAR(header->frame.center().y(), c.listTop + 6.5, 0.5);
    // Rows of 20 under the header's 13 and 7, the dates at the leading edge.
    EXPECT_NEAR(inspect.text("Mar 3")->frame.center().y(), c.listTop + 20 + 6.5, 0.5);
    EXPECT_NEAR(inspect.text("Mar 2")->frame.center().y(), c.listTop + 40 + 6.5, 0.5);
    EXPECT_EQ(inspect.text("Mar 2")->frame.left(), 16);
  }
}

}  // namespace
}  // namespace bramblet
