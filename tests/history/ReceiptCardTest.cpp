/*
 * Checks the drawn receipt card, the skipped slip and the perforated paper by their texts, their
 * laid out frames and the pixels of their snapshots. The card and slip tests build a receipt with
 * receiptWith, override the fields they care about, then ask the card or slip for its lines, lay
 * its body out through Laid, or snapshot it at 2x. The two pixel helpers take rectangles in points
 * and double them, so they suit only images drawn at scale 2. Locale, time zone and dates are
 * fixed here, so the expected texts don't depend on the machine's settings.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "ReceiptFixtures.h"
#include "history/HistoryView.h"
#include "history/PerforatedPaper.h"
#include "history/ReceiptCard.h"
#include "history/SkippedSlip.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/UiTesting.h"
#include "support/LocalTime.h"

namespace bramblet {
namespace {

using bramblet::testing::localTime;
using bramblet::testing::receiptWith;
using Style = ReceiptCard::Style;

// Must stay above kTuesday, which is computed from it: constants in one file are initialised in
// the order they are written.
const Calendar kNewYork("en_US", "America/New_York");
const Date kTuesday = localTime(kNewYork, 2026, 3, 10, 7, 0);

// Lays a view out once at a given size, so a test can ask which texts it holds and where they
// stand. An empty answer from text() means the text isn't in the tree, which the tests use to
// prove absence as well as presence.
struct Laid {
  explicit Laid(const ui::View& view, QSizeF size = {304, 420})
      : tree(view, size, ui::testing::environment()) {}
  std::optional<ui::Inspector::Element> text(const std::string& text) const {
    return ui::Inspector(tree).text(text);
  }
  ui::LayoutTree tree;
};

// Whether anything darker than the paper is drawn inside a rectangle (points) of an image
// drawn at 2x.
bool inked(const QImage& image, const QRectF& points) {
  // The right and bottom edges are left out, so rectangles that touch don't share pixels. A
  // rectangle at x 289, 15 wide, covers pixels 578 to 607, the last column of a 304-point card.
  for (int y = int(points.top() * 2); y < int(points.bottom() * 2); ++y) {
    for (int x = int(points.left() * 2); x < int(points.right() * 2); ++x) {
      if (image.pixelColor(x, y).lightness() < 200) return true;
    }
  }
  return false;
}

TEST(ReceiptCard, LinesRulesAndTotalStandInFixedRowsForOneLineAndMany) {
  // No lines at all is a case too: the total then stands at 80, and the card is 150 points high
  // when picked up and 196 when upcoming.
  for (int n : {0, 1, 5, 14}) {
    for (Style style : {Style::pickedUp, Style::upcoming}) {
      SCOPED_TRACE(std::to_string(n) + (style == Style::pickedUp ? " picked up" : " upcoming"));
      const Receipt receipt = receiptWith(n, 7, kTuesday);
      const double height = ReceiptCard::height(n, style);
      // With 5 lines this gives 80 + 100 + 70 = 250 picked up and 80 + 100 + 116 = 296 upcoming.
      // The style changes only the part below the rows.
      EXPECT_EQ(height, 80 + 20 * n + (style == Style::pickedUp ? 70 : 116));
      const ui::View card = ReceiptCard{receipt, style, kNewYork}.body();
      Laid laid(card, {304, height});
      // The card fills its frame exactly: the root's child is the card.
      EXPECT_EQ(laid.tree.root().children.front().frame, QRectF(0, 0, 304, height));
      const QImage image = ui::snapshot(card, {304, height}, 2, ui::testing::environment());
      // Each row: a name at the leading edge, a count ending at x 200 and a size ending at
      // x 288, with bare paper beyond them and in the 6 points down to the next row or rule.
      auto rowAt = [&](double top, bool gapBelow) {
        EXPECT_TRUE(inked(image, {16, top, 30, 14})) << "name at " << top;
        EXPECT_TRUE(inked(image, {193, top, 7, 14})) << "count at " << top;
        EXPECT_FALSE(inked(image, {201, top, 30, 14})) << "count at " << top;
        EXPECT_TRUE(inked(image, {280, top, 8, 14})) << "size at " << top;
        EXPECT_FALSE(inked(image, {289, top, 15, 14})) << "size at " << top;
        // Looks at 14.5 to 19.5 points below the row's top, half a point short of the gap at
        // either end, so a soft edge of the text or of the next rule isn't taken for ink.
        EXPECT_TRUE(!gapBelow || !inked(image, {16, top + 14.5, 272, 5})) << "gap below " << top;
      };
      // Item rows are 20 points apart. The last one starts at 46 + 20n and the total at 80 + 20n,
      // so 34 points lie between their tops instead of 20.
      for (int i = 0; i < n; ++i) rowAt(66 + 20 * i, true);
      rowAt(80 + 20 * n, false);  // the stamp's corner rises to just below TOTAL
      EXPECT_EQ(laid.text("PICKED UP").has_value(), style == Style::pickedUp);
      // The newline is part of the text searched for, so the place where the note breaks is
      // checked along with its words.
      EXPECT_EQ(laid.text("Items stay recoverable in Finder until\npickup.").has_value(),
                style == Style::upcoming);
    }
  }
}

TEST(ReceiptCard, RowsScrolledIntoAClippedViewAreDrawn) {
  // Only rows in view are drawn: those that a clip shows must still all be there.
  const Receipt receipt = receiptWith(14, 7, kTuesday);
  // The offset moves the card up by 203 points under a window 120 high, so the first rows lie
  // above the clip and the last one crosses its lower edge.
  const ui::View card = ReceiptCard{receipt, Style::pickedUp, kNewYork}
                            .body()
                            .offset(0, -203)
                            .frame(304, 120, ui::Alignment::topLeading)
                            .clipped();
  const QImage image = ui::snapshot(card, {304, 120}, 2, ui::testing::environment());
  for (int i = 0; i < 14; ++i) {
    const double top = 66 + 20 * i - 203;
    // Rows the clip cuts or hides are passed over. Row 6 lands at -17 and row 13 at 123, so rows 7
    // to 12, at 3 to 103, are the ones checked.
    if (top < 0 || top + 14 > 120) continue;
    EXPECT_TRUE(inked(image, {16, top, 30, 14})) << "row " << i;
  }
}

TEST(ReceiptCard, ALongGroupNameIsCutToItsColumn) {
  Receipt receipt = receiptWith(1, 1, kTuesday);
  receipt.lines[0].group = "Documents and a great many other things besides";
  receipt.lines[0].count = 1;
  const QImage image = ui::snapshot(ReceiptCard{receipt, Style::pickedUp, kNewYork}.body(),
                                    {304, 170}, 2, ui::testing::environment());
  // The name starts at x 16 and must still have ink at 156 to 166, then none from 167 to 187. The
  // one-digit count ends at x 200, clear of that strip, so any ink there would come from the name.
  EXPECT_TRUE(inked(image, {16 + 140, 66, 10, 14}));
  EXPECT_FALSE(inked(image, {16 + 151, 66, 20, 14}));
}

TEST(PerforatedPaper, BitesHalfOvalsOutOfTheBottomEdgeEvery12Points) {
  const QPainterPath paper = PerforatedPaper::path({0, 0, 304, 150}, 4, 3);
  // The points at x 6, 9.5 and 294 fall in bites, while 145.5 is above the deepest part of one.
  // The points near the corners show that the top ones are rounded and the bottom ones square. A
  // further bite would be centred at 306, past the edge, so 303.5 must still be paper.
  const struct {
    QPointF point;
    bool inside;
  } cases[] = {
      {{6, 149}, false},     {{6, 145.5}, true},   {{12, 149.5}, true},    {{9.5, 149}, false},
      {{294, 149}, false},   {{300, 149.5}, true}, {{303.5, 149.5}, true}, {{0.3, 0.3}, false},
      {{303.7, 0.3}, false}, {{0.3, 149.7}, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(paper.contains(c.point), c.inside) << c.point.x() << ", " << c.point.y();
  }
  // 25 bites along the 304-point edge, centred at 6, 18, ... 294.
  int bites = 0;
  // The edge starts as paper, so the first step from inside to outside is the first bite. Counting
  // only those steps counts a bite once, however many samples fall in it.
  bool wasInside = true;
  for (double x = 0.25; x < 304; x += 0.5) {
    const bool inside = paper.contains(QPointF(x, 149.5));
    if (wasInside && !inside) ++bites;
    wasInside = inside;
  }
  EXPECT_EQ(bites, 25);
}

TEST(ReceiptCard, HeaderLineNumbersReceiptsInSixtyFourBits) {
  // Numbers are padded with zeros to four digits and grow beyond that without being cut.
  // 5,000,000,000 doesn't fit in 32 bits, so a narrower type on the way would change the text. The
  // time appears only on a picked up receipt.
  const struct {
    std::int64_t number;
    Style style;
    const char* header;
  } cases[] = {
      {42, Style::pickedUp, "No. 0042 · Tue Mar 10 · 7:00\u202FAM"},
      {42, Style::upcoming, "No. 0042 · Pickup Tue Mar 10"},
      {12345, Style::pickedUp, "No. 12345 · Tue Mar 10 · 7:00\u202FAM"},
      {5'000'000'000, Style::upcoming, "No. 5000000000 · Pickup Tue Mar 10"},
  };
  for (const auto& c : cases) {
    ReceiptCard card{receiptWith(1, c.number, kTuesday), c.style, kNewYork};
    EXPECT_EQ(card.headerLine(), c.header);
  }
}

TEST(ReceiptCard, ScreenReadersHearTheWholeReceiptAsOneSentence) {
  Receipt receipt = receiptWith(0, 3, kTuesday);
  // The totals are set by hand because receiptWith adds up only the lines it makes, here none. The
  // total of 1.24 GB is read as 1.2 GB, and large counts are read without separators.
  receipt.lines = {{"Documents", 3, 1'200'000'000}, {"Images", 5'000'000'000, 40'000'000}};
  receipt.totalCount = 5'000'000'003;
  receipt.totalBytes = 1'240'000'000;
  EXPECT_EQ(ReceiptCard({receipt, Style::pickedUp, kNewYork}).accessibilityLabel(),
            "Picked up Tue Mar 10 at 7:00\u202FAM. Documents 3, 1.2 GB. Images 5000000000, 40 MB. "
            "Total 5000000003, 1.2 GB");
  EXPECT_EQ(ReceiptCard({receipt, Style::upcoming, kNewYork}).accessibilityLabel(),
            "Next pickup Tue Mar 10. Documents 3, 1.2 GB. Images 5000000000, 40 MB. "
            "Total 5000000003, 1.2 GB");
}

TEST(ReceiptCard, CardAndSlipAreOneElementEachForScreenReaders) {
  const Receipt receipt = receiptWith(2, 3, kTuesday);
  const ReceiptCard card{receipt, Style::pickedUp, kNewYork};
  Laid laidCard(card.body(), {304, ReceiptCard::height(2, Style::pickedUp)});
  const auto cardElements = ui::accessibilityElements(laidCard.tree);
  // Stops the test here if the count is wrong, since the next line reads the first element.
  ASSERT_EQ(cardElements.size(), 1u);
  EXPECT_EQ(cardElements[0].label, card.accessibilityLabel());

  Receipt skip = receiptWith(0, 4, kTuesday, Receipt::Kind::skipped);
  skip.totalCount = 2;
  const SkippedSlip slip{skip, kNewYork, kTuesday};
  Laid laidSlip(slip.body(), {304, 179});
  const auto slipElements = ui::accessibilityElements(laidSlip.tree);
  ASSERT_EQ(slipElements.size(), 1u);
  for (const std::string& part : {std::string("BRAMBLET SANITATION"), slip.headerLine(),
                                  slip.skippedLine(), slip.keptLine(), slip.nextPickupLine()}) {
    EXPECT_NE(slipElements[0].label.find(part), std::string::npos) << part;
  }
  // The search is case-sensitive, so "Skipped" in the header line and "skipped" in the message
  // don't count as the stamp.
  EXPECT_EQ(slipElements[0].label.find("SKIPPED"), std::string::npos) << "the stamp is hidden";
}

// The darkest pixel inside a rectangle (points) of an image drawn at 2x.
QColor darkest(const QImage& image, const QRectF& points) {
  QColor best(255, 255, 255);
  // QRect's right() and bottom() are the last pixels inside it, so the loops below run up to and
  // including them. With nothing darker than white in the rectangle the result is white.
  const QRect pixels(int(points.left() * 2), int(points.top() * 2), int(points.width() * 2),
                     int(points.height() * 2));
  for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.lightness() < best.lightness()) best = c;
    }
  }
  return best;
}

TEST(ReceiptCard, CountsAreQuietOnItemLinesAndDarkOnTheTotal) {
  Receipt receipt = receiptWith(1, 1, kTuesday);
  receipt.lines[0].count = 888;
  receipt.totalCount = 888;
  for (ui::ColorScheme scheme : {ui::ColorScheme::light, ui::ColorScheme::dark}) {
    // The snapshot and the named colours must use the same environment, or the pixels of one
    // appearance would be compared with the colours of the other.
    ui::Environment env = ui::testing::environment();
    env.colorScheme = scheme;
    const QImage image =
        ui::snapshot(ReceiptCard{receipt, Style::pickedUp, kNewYork}.body(), {304, 170}, 2, env);
    const QColor muted = ui::Color::named("ReceiptMuted").resolve(env);
    const QColor ink = ui::Color::named("ReceiptInk").resolve(env);
    // Both strips end at x 200, where counts end. With one line the item row is at 66 and the
    // total at 80 + 20 = 100.
    const QColor line = darkest(image, {150, 66, 50, 14});
    const QColor total = darkest(image, {150, 100, 50, 14});
    // A few levels of difference are allowed because smoothed glyph edges may keep thin strokes
    // from reaching the full text colour.
    EXPECT_LE(std::abs(line.lightness() - muted.lightness()), 6);
    EXPECT_LE(std::abs(total.lightness() - ink.lightness()), 6);
    // The paper stays light in both appearances.
    EXPECT_GT(image.pixelColor(300, 120).lightness(), 200);
  }
}

TEST(SkippedSlip, MessageCountsTheCanAndNamesTheNextPickup) {
  // The year is written only when it differs from the year of this moment: Jan 3 goes without one,
  // Dec 30 gets 2025.
  const Date now = localTime(kNewYork, 2026, 1, 5, 9, 0);
  const struct {
    std::int64_t count;
    Date date;
    std::optional<Date> next;
    const char* skipped;
    const char* kept;
    const char* nextLine;
  } cases[] = {
      {1, localTime(kNewYork, 2026, 1, 3, 7, 0), localTime(kNewYork, 2026, 1, 13, 7, 0),
       "You skipped Jan 3.", "1 item, 2.5 GB stay in the can for next week.",
       "Next pickup Tue Jan 13"},
      // Without a next pickup: a week after the skipped one.
      {0, localTime(kNewYork, 2026, 1, 3, 7, 0), std::nullopt, "You skipped Jan 3.",
       "0 items, 2.5 GB stay in the can for next week.", "Next pickup Sat Jan 10"},
      // Skipped last year, seen in early January.
      {2, localTime(kNewYork, 2025, 12, 30, 7, 0), std::nullopt, "You skipped Dec 30, 2025.",
       "2 items, 2.5 GB stay in the can for next week.", "Next pickup Tue Jan 6"},
  };
  for (const auto& c : cases) {
    Receipt receipt = receiptWith(0, 9, c.date, Receipt::Kind::skipped);
    receipt.totalCount = c.count;
    receipt.totalBytes = 2'500'000'000;
    receipt.nextPickup = c.next;
    SkippedSlip slip{receipt, kNewYork, now};
    EXPECT_EQ(slip.skippedLine(), c.skipped);
    EXPECT_EQ(slip.keptLine(), c.kept);
    EXPECT_EQ(slip.nextPickupLine(), c.nextLine);
    Laid laid(slip.body(), {304, 179});
    EXPECT_TRUE(laid.text(c.kept)) << "the kept line fits in its two lines";
    // The left edge is the same for the short date and for the longer one with its year.
    EXPECT_EQ(laid.text(c.skipped)->frame.left(), 148);
  }
  EXPECT_EQ(SkippedSlip({receiptWith(0, 42, kTuesday, Receipt::Kind::skipped), kNewYork, now})
                .headerLine(),
            "No. 0042 · Tue Mar 10 · Skipped");
}

}  // namespace
}  // namespace bramblet
