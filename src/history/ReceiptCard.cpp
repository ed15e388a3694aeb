#include "history/ReceiptCard.h"

#include <vector>

#include "history/DashedRule.h"
#include "history/HistoryView.h"
#include "history/Paper.h"
#include "history/ReceiptText.h"
#include "history/Stamp.h"
#include "panel/controls/AbsoluteLayout.h"
#include "panel/controls/Typography.h"

namespace bramblet {

namespace {

using namespace ui;

constexpr double kWidth = 304;
constexpr double kRowPitch = 20;

// Name, count and size in fixed columns of a 272 x 14 row. Counts are quieter than the
// names on the item lines and as dark as them on TOTAL, so the total stands out.
View lineRow(const std::string& name, std::int64_t count, std::int64_t bytes, bool total) {
  const Font font = Typography::plexMono(11, total ? FontWeight::medium : FontWeight::regular);
  const Color ink = Color::named("ReceiptInk");
  return AbsoluteLayout({{Text(name).foregroundColor(ink).frame(150, 14, Alignment::leading), 0, 0},
                         {Text(std::to_string(count))
                              .foregroundColor(Color::named(total ? "ReceiptInk" : "ReceiptMuted"))
                              .frame(50, 14, Alignment::trailing),
                          134, 0},
                         {Text(HistoryView::sizeText(bytes))
                              .foregroundColor(ink)
                              .frame(88, 14, Alignment::trailing),
                          184, 0}},
                        272, 14)
      .font(font)
      .lineLimit(1);
}

}  // namespace

double ReceiptCard::height(std::size_t lines, Style style) {
  return 80 + kRowPitch * static_cast<double>(lines) + (style == Style::pickedUp ? 70 : 116);
}

std::string ReceiptCard::headerLine() const {
  const std::string day = ReceiptText::dayText(receipt.date, calendar);
  if (style == Style::upcoming) return ReceiptText::number(receipt.number) + " · Pickup " + day;
  return ReceiptText::number(receipt.number) + " · " + day + " · " +
         HistoryView::formatDate(receipt.date, "jmm", calendar);
}

std::string ReceiptCard::accessibilityLabel() const {
  const std::string day = ReceiptText::dayText(receipt.date, calendar);
  std::string label =
      style == Style::upcoming
          ? "Next pickup " + day
          : "Picked up " + day + " at " + HistoryView::formatDate(receipt.date, "jmm", calendar);
  for (const Receipt::Line& line : receipt.lines) {
    label += ". " + line.group + " " + std::to_string(line.count) + ", " +
             HistoryView::sizeText(line.bytes);
  }
  return label + ". Total " + std::to_string(receipt.totalCount) + ", " +
         HistoryView::sizeText(receipt.totalBytes);
}

View ReceiptCard::body() const {
  const std::size_t n = receipt.lines.size();
  const double below = kRowPitch * static_cast<double>(n);
  const double cardHeight = height(n, style);
  std::vector<AbsoluteLayer> layers{
      {Paper(cardHeight, 4), 0, 0},
      {PaperTitle(), 0, 14},
      {PaperHeaderLine(headerLine()), 0, 32},
      {DashedRule(), 16, 53},
  };
  for (std::size_t i = 0; i < n; ++i) {
    const Receipt::Line& line = receipt.lines[i];
    layers.push_back({lineRow(line.group, line.count, line.bytes, false).id(std::to_string(i)), 16,
                      66 + kRowPitch * static_cast<double>(i)});
  }
  layers.push_back({DashedRule(), 16, 69 + below});
  layers.push_back(
      {lineRow("TOTAL", receipt.totalCount, receipt.totalBytes, true), 16, 80 + below});
  if (style == Style::upcoming) {
    layers.push_back({Text("Items stay recoverable in Finder until\npickup.")
                          .font(Typography::plexMono(10, FontWeight::regular))
                          .foregroundColor(Color::named("ReceiptMuted"))
                          .multilineTextAlignment(TextAlignment::center)
                          .frame(272, 26),
                      16, 110 + below});
  } else {
    layers.push_back({Stamp("PICKED UP", {111, 29}, Color::named("StampGreenText"),
                            Color::named("StampGreenBorder"))
                          .frame(113.956, 44.166)
                          .accessibilityHidden(true),
                      92.96, 93 + below});
  }
  return AbsoluteLayout(std::move(layers), kWidth, cardHeight)
      .accessibilityElement(AccessibilityChildren::combine)
      .accessibilityLabel(accessibilityLabel());
}

}  // namespace bramblet
