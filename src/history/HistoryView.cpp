#include "history/HistoryView.h"

#include "history/ReceiptCard.h"
#include "history/ReceiptText.h"
#include "history/SkippedSlip.h"
#include "panel/controls/Typography.h"
#include "platform/core/ByteCount.h"
#include "platform/core/DateText.h"
#include "platform/ui/Image.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"

namespace bramblet {

namespace {

using namespace ui;

// The newest picked-up receipt; among equal dates the first in the list.
std::optional<Date> newestPickup(const std::vector<Receipt>& receipts) {
  std::optional<Date> newest;
  for (const Receipt& receipt : receipts) {
    if (receipt.kind != Receipt::Kind::pickedUp) continue;
    if (!newest || *newest < receipt.date) newest = receipt.date;
  }
  return newest;
}

View earlierRow(const Receipt& receipt, Date now, const Calendar& calendar) {
  const std::string amount = receipt.kind == Receipt::Kind::skipped
                                 ? "Skipped"
                                 : HistoryView::sizeText(receipt.totalBytes);
  return HStack(VerticalAlignment::top, 0,
                {Text(ReceiptText::dayInYearText(receipt.date, now, calendar))
                     .font(Typography::inter11Regular())
                     .foregroundColor(Color::named("InkPrimary"))
                     .frame(std::nullopt, 13),
                 Spacer(8),
                 Text(amount)
                     .font(Typography::plexMono(12, FontWeight::regular))
                     .foregroundColor(Color::named("InkSecondary"))
                     .frame(std::nullopt, 16)})
      .frame(std::nullopt, 20, Alignment::top)
      .accessibilityElement(AccessibilityChildren::combine)
      .id(receipt.id.text());
}

}  // namespace

View HistoryView::body() const {
  View content = !upcoming && receipts.empty() ? emptyCard() : ScrollView(receiptColumn(), true);
  return content.frame(360, 324, Alignment::top);
}

View HistoryView::heroCard(const Receipt& receipt) const {
  if (upcoming && receipt.id == upcoming->id) {
    return ReceiptCard{receipt, ReceiptCard::Style::upcoming, calendar}.body();
  }
  if (receipt.kind == Receipt::Kind::skipped) return SkippedSlip{receipt, calendar, now}.body();
  return ReceiptCard{receipt, ReceiptCard::Style::pickedUp, calendar}.body();
}

std::vector<Receipt> HistoryView::earlierReceipts() const {
  if (upcoming || receipts.empty()) return receipts;
  return {receipts.begin() + 1, receipts.end()};
}

View HistoryView::receiptColumn() const {
  std::vector<View> column;
  const Receipt* hero = upcoming ? &*upcoming : receipts.empty() ? nullptr : &receipts.front();
  if (hero) {
    column.push_back(heroCard(*hero)
                         .padding(Edge::leading, 28)
                         .padding(Edge::top, 12)
                         .frame(FrameLimits{.minHeight = 222, .alignment = Alignment::topLeading}));
  }
  const std::vector<Receipt> earlier = earlierReceipts();
  if (!earlier.empty()) column.push_back(earlierList(earlier).padding(Edge::top, 14));
  return VStack(HorizontalAlignment::leading, 0, std::move(column))
      .frame(360, std::nullopt, Alignment::topLeading)
      .padding(Edge::bottom, 12);
}

View HistoryView::earlierList(const std::vector<Receipt>& earlier) const {
  std::vector<View> rows{Text("EARLIER")
                             .font(Typography::inter(11, FontWeight::semibold))
                             .tracking(0.66)
                             .foregroundColor(Color::named("InkSecondary"))
                             .frame(std::nullopt, 13)
                             .padding(Edge::bottom, 7)
                             .accessibilityAddTraits(AccessibilityTrait::header)};
  for (const Receipt& receipt : earlier) rows.push_back(earlierRow(receipt, now, calendar));
  return VStack(HorizontalAlignment::leading, 0, std::move(rows)).padding(Edge::horizontal, 16);
}

View HistoryView::emptyCard() {
  const Shape card = RoundedRectangle(12);
  return VStack(HorizontalAlignment::center, 0,
                {Image("PanelCanEmpty")
                     .resizable()
                     .frame(72, 72)
                     .padding(Edge::top, 70)
                     .accessibilityHidden(true),
                 Text("No pickups yet.")
                     .font(Typography::inter15Semibold())
                     .frame(std::nullopt, 18)
                     .padding(Edge::top, 12),
                 Text("Receipts from the last 12 weeks show up here.")
                     .font(Typography::inter11Regular())
                     .foregroundColor(Color::named("InkSecondary"))
                     .frame(std::nullopt, 13)
                     .padding(Edge::top, 6)})
      .frame(328, 268, Alignment::top)
      .background(ZStack(
          {card.fill(Color::named("PileSurface")), card.strokeBorder(Color::named("Hairline"), 1)}))
      .padding(Edge::top, 12);
}

std::string HistoryView::lastPickupLine(const std::vector<Receipt>& receipts, Date now,
                                        const Calendar& calendar) {
  const std::optional<Date> newest = newestPickup(receipts);
  if (!newest) return "No pickups yet";
  if (calendar.isSameDay(*newest, now)) return "Last pickup today";
  const std::optional<Date> yesterday = calendar.addingDays(-1, now);
  if (yesterday && calendar.isSameDay(*newest, *yesterday)) return "Last pickup yesterday";
  return "Last pickup " + ReceiptText::dayInYearText(*newest, now, calendar);
}

std::string HistoryView::sizeText(std::int64_t bytes) {
  const double gigabytes = static_cast<double>(bytes) / 1'000'000'000.0;
  if (gigabytes < 0.995) return ByteCount::fileStyle(bytes);
  return ByteCount::gigabytesText(gigabytes);
}

std::string HistoryView::formatDate(Date date, std::string_view skeleton,
                                    const Calendar& calendar) {
  return DateText::format(date, skeleton, calendar);
}

}  // namespace bramblet
