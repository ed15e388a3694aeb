#include "platform/ui/Surface.h"

namespace bramblet::ui::Surface {
namespace {
constexpr int kDotsPerMeterAt72Dpi = 2835;  // 72 / 0.0254
}

QImage make(const QSize& pixels) {
  QImage image(pixels.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
  image.setDotsPerMeterX(kDotsPerMeterAt72Dpi);
  image.setDotsPerMeterY(kDotsPerMeterAt72Dpi);
  image.fill(Qt::transparent);
  return image;
}

const QImage& measuringDevice() {
  static const QImage device = make(QSize(1, 1));
  return device;
}

}  // namespace bramblet::ui::Surface
