/*
 * Lays out the slip for a skipped week at fixed positions on a sheet of fixed height. The line
 * methods turn the receipt into sentences, and body sets three of them in a column to the right of
 * the bag and one as the paper's header. Unlike the receipt card, the slip has no label of its
 * own: its accessibility element combines the texts, while the bag and the stamp are hidden
 * because the header line already says the week was skipped.
 */
#include "history/SkippedSlip.h"

#include "history/HistoryView.h"
#include "history/Paper.h"
#include "history/ReceiptText.h"
#include "history/Stamp.h"
#include "panel/controls/AbsoluteLayout.h"
#include "panel/controls/Typography.h"
#include "platform/ui/Image.h"

namespace bramblet {

namespace {

using namespace ui;

constexpr double kWidth = 304;
constexpr double kHeight = 179;

}  // namespace

Date SkippedSlip::nextPickupDate() const {
  // A date stored in the receipt wins over the computed one. The skipped date is the last resort,
  // used when the calendar cannot add the seven days, so the line can always name a day.
  if (receipt.nextPickup) return *receipt.nextPickup;
  return calendar.addingDays(7, receipt.date).value_or(receipt.date);
}

std::string SkippedSlip::headerLine() const {
  return ReceiptText::number(receipt.number) + " · " +
         ReceiptText::dayText(receipt.date, calendar) + " · Skipped";
}

std::string SkippedSlip::skippedLine() const {
  return "You skipped " + ReceiptText::dayInYearText(receipt.date, now, calendar) + ".";
}

std::string SkippedSlip::keptLine() const {
  return ReceiptText::itemCount(receipt.totalCount) + ", " +
         HistoryView::sizeText(receipt.totalBytes) + " stay in the can for next week.";
}

std::string SkippedSlip::nextPickupLine() const {
  return "Next pickup " + ReceiptText::dayText(nextPickupDate(), calendar);
}

View SkippedSlip::body() const {
  // The column is 18 + 6 + 30 + 18 + 13 = 85 high. Each text has a frame of fixed height, so the
  // next pickup stays in the same place whether the kept line takes one line or two.
  View message = VStack(HorizontalAlignment::leading, 0,
                        {Text(skippedLine())
                             .font(Typography::inter(15, FontWeight::semibold))
                             .foregroundColor(Color::named("ReceiptInk"))
                             .lineLimit(1)
                             .frame(std::nullopt, 18, Alignment::leading),
                         Text(keptLine())
                             .font(Typography::inter(12, FontWeight::regular))
                             .foregroundColor(Color::named("ReceiptMuted"))
                             .lineLimit(2)
                             .fixedSize(false, true)
                             .frame(140, 30, Alignment::topLeading)
                             .padding(Edge::top, 6),
                         Text(nextPickupLine())
                             .font(Typography::inter(11, FontWeight::medium))
                             .foregroundColor(Color::named("StampGreenText"))
                             .lineLimit(1)
                             .frame(std::nullopt, 13, Alignment::leading)
                             .padding(Edge::top, 18)})
                     .frame(140, std::nullopt, Alignment::leading);
  // The column starts at x 148 and is 140 wide, so it ends at 288 and leaves 16 before the paper's
  // right edge. The bag ends at 47 + 124 = 171, above the bites, which begin at 179 - 3.41 =
  // 175.59.
  return AbsoluteLayout(
             {{Paper(kHeight, 3.41), 0, 0},
              {PaperTitle(), 0, 14},
              {PaperHeaderLine(headerLine()), 0, 32},
              {Image("SkippedBag")
                   .resizable()
                   .scaledToFit()
                   .frame(124, 124)
                   .accessibilityHidden(true),
               11, 47},
              {Stamp("SKIPPED", {91, 29}, Color::named("StripeRed"), Color::named("StripeRed"))
                   .frame(94.15, 41.383)
                   .accessibilityHidden(true),
               26.96, 87},
              {message, 148, 62}},
             kWidth, kHeight)
      .accessibilityElement(AccessibilityChildren::combine);
}

}  // namespace bramblet
