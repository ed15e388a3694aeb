#include "platform/ui/Coverage.h"

#include <QPainter>

#include "platform/ui/RecentImages.h"

namespace bramblet::ui::Coverage {
namespace {

QImage rasterised(const QPainterPath& path, QSize size) {
  QImage coverage(size, QImage::Format_Alpha8);
  coverage.fill(0);
  QPainter painter(&coverage);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(path, Qt::black);
  return coverage;
}

}  // namespace

QImage of(const QPainterPath& path, const QRect& rect) {
  if (rect.isEmpty()) return {};
  // Recent coverages by their path relative to the rectangle's corner, at most 4 MB: a shape
  // moved by whole pixels is found again.
  static RecentImages<QPainterPath> recent(4 << 20);
  const QPainterPath relative = path.translated(-rect.topLeft());
  const QSize size = rect.size();
  if (auto found = recent.find([&](const QPainterPath& made, const QImage& coverage) {
        return coverage.size() == size && made == relative;
      })) {
    return *found;
  }
  QImage made = rasterised(relative, size);
  recent.add(relative, made, std::size_t(made.sizeInBytes()));
  return made;
}

}  // namespace bramblet::ui::Coverage
