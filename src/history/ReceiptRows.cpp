/*
 * Draws the rows of a receipt as text on a single canvas instead of building a view for each cell.
 * The frame covers all rows, but each drawing pass first works out which part of the canvas is
 * visible and formats just the rows near it. Row positions follow from the index and the pitch
 * alone, so no row has to be measured to find another. The canvas is hidden from accessibility, so
 * whoever shows it has to supply the words.
 */
#include "history/ReceiptRows.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>

#include "history/HistoryView.h"
#include "panel/controls/Typography.h"
#include "platform/ui/Surface.h"

namespace bramblet {

namespace {

using namespace ui;

constexpr double kWidth = 272;
constexpr double kNameWidth = 150;
constexpr double kCountEnd = 184;

// The part of the canvas the target shows, in the canvas's points.
QRectF visiblePart(const QPainter& painter) {
  const QPaintDevice* device = painter.device();
  // Mapping the device's rectangle back through the inverse transform gives it in canvas points,
  // so scrolling and scaling are already accounted for; a clip narrows it further.
  QRectF visible =
      painter.worldTransform().inverted().mapRect(QRectF(0, 0, device->width(), device->height()));
  return painter.hasClipping() ? visible & painter.clipBoundingRect() : visible;
}

}  // namespace

View ReceiptRows(std::vector<ReceiptRow> rows, bool total) {
  const Font font = Typography::plexMono(11, total ? FontWeight::medium : FontWeight::regular);
  // The last row adds its height but no gap after it, so three rows take 20 * 2 + 14 = 54. The
  // empty case is separate because size() - 1 would wrap round to a huge unsigned number.
  const double height =
      rows.empty() ? 0
                   : kReceiptRowPitch * static_cast<double>(rows.size() - 1) + kReceiptRowHeight;
  const double baseline = (kReceiptRowHeight - font.lineHeight()) / 2 + font.ascent();
  // Copies of the drawing closure share this one immutable list rather than each copying the rows.
  auto shared = std::make_shared<const std::vector<ReceiptRow>>(std::move(rows));
  return Canvas([shared, font, total, baseline](QPainter& painter, const QSizeF&,
                                                const Environment& env) {
           const QColor ink = Color::named("ReceiptInk").resolve(env);
           const QColor countInk = Color::named(total ? "ReceiptInk" : "ReceiptMuted").resolve(env);
           const QFontMetricsF metrics(font.qfont(), &Surface::measuringDevice());
           const QRectF visible = visiblePart(painter);
           const auto count = static_cast<std::ptrdiff_t>(shared->size());
           // With 45 to 105 visible, first is 2 and last is 6 + 1 = 7, so rows 2 to 6 are drawn.
           // The clamps keep both inside the list, and last never falls below first.
           const auto first = std::clamp<std::ptrdiff_t>(
               static_cast<std::ptrdiff_t>(std::floor(visible.top() / kReceiptRowPitch)), 0, count);
           const auto last = std::clamp<std::ptrdiff_t>(
               static_cast<std::ptrdiff_t>(std::ceil(visible.bottom() / kReceiptRowPitch)) + 1,
               first, count);
           painter.setFont(font.qfont());
           // Only the rows in view are written out and drawn.
           for (std::ptrdiff_t i = first; i < last; ++i) {
             const ReceiptRow& row = (*shared)[static_cast<std::size_t>(i)];
             const double y = kReceiptRowPitch * static_cast<double>(i) + baseline;
             const QString name =
                 metrics.elidedText(QString::fromStdString(row.name), Qt::ElideRight, kNameWidth);
             const QString size = QString::fromStdString(HistoryView::sizeText(row.bytes));
             const QString number = QString::number(row.count);
             painter.setPen(ink);
             painter.drawText(QPointF(0, y), name);
             // Text is drawn from its left end, so a right-aligned column subtracts the measured
             // width: a size 40 wide starts at 232.
             painter.drawText(QPointF(kWidth - metrics.horizontalAdvance(size), y), size);
             painter.setPen(countInk);
             painter.drawText(QPointF(kCountEnd - metrics.horizontalAdvance(number), y), number);
           }
         })
      .frame(kWidth, height)
      .accessibilityHidden(true);
}

}  // namespace bramblet
