/*
 * Stacks the parts of a receipt at fixed positions on a sheet whose height grows with the number
 * of lines. The body method sizes the sheet through height and moves everything below the item
 * rows down by the space they take, so its offsets and the constants in height have to change
 * together. The drawn rows and the stamp are hidden from accessibility, so accessibilityLabel puts
 * the same facts into words.
 */
#include "history/ReceiptCard.h"

#include <vector>

#include "history/DashedRule.h"
#include "history/HistoryView.h"
#include "history/Paper.h"
#include "history/ReceiptRows.h"
#include "history/ReceiptText.h"
#include "history/Stamp.h"
#include "panel/controls/AbsoluteLayout.h"
#include "panel/controls/Typography.h"

namespace bramblet {

namespace {

using namespace ui;

constexpr double kWidth = 304;

}  // namespace

double ReceiptCard::height(std::size_t lines, Style style) {
  // Three lines give 80 + 60 + 70 = 210 when picked up and 80 + 60 + 116 = 256 when upcoming.
  return 80 + kReceiptRowPitch * static_cast<double>(lines) + (style == Style::pickedUp ? 70 : 116);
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
  // The room the item rows take. Three lines make it 60, which puts the second rule at 129 and the
  // TOTAL row at 140; with no lines it is 0 and the two rules sit 16 apart.
  const double below = kReceiptRowPitch * static_cast<double>(n);
  const double cardHeight = height(n, style);
  std::vector<AbsoluteLayer> layers{
      {Paper(cardHeight, 4), 0, 0},
      {PaperTitle(), 0, 14},
      {PaperHeaderLine(headerLine()), 0, 32},
      {DashedRule(), 16, 53},
  };
  std::vector<ReceiptRow> lines;
  for (const Receipt::Line& line : receipt.lines) {
    lines.push_back({line.group, line.count, line.bytes});
  }
  layers.push_back({ReceiptRows(std::move(lines), false), 16, 66});
  layers.push_back({DashedRule(), 16, 69 + below});
  layers.push_back(
      {ReceiptRows({{"TOTAL", receipt.totalCount, receipt.totalBytes}}, true), 16, 80 + below});
  if (style == Style::upcoming) {
    layers.push_back({Text("Items stay recoverable in Finder until\npickup.")
                          .font(Typography::plexMono(10, FontWeight::regular))
                          .foregroundColor(Color::named("ReceiptMuted"))
                          .multilineTextAlignment(TextAlignment::center)
                          .frame(272, 26),
                      16, 110 + below});
  } else {
    // The frame is the box a 111 x 29 stamp fills once turned 8 degrees: 111 cos 8 + 29 sin 8 =
    // 113.956 wide and 111 sin 8 + 29 cos 8 = 44.166 high. Another stamp size needs both worked
    // out again.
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
