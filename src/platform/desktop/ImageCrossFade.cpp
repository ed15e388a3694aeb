#include "platform/desktop/ImageCrossFade.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace bramblet {
namespace {

// `image` drawn over the size (and pixel ratio) of `like`, premultiplied.
QImage fitted(const QImage& image, const QImage& like) {
  QImage fitted(like.size(), QImage::Format_ARGB32_Premultiplied);
  fitted.setDevicePixelRatio(like.devicePixelRatio());
  fitted.fill(Qt::transparent);
  QPainter painter(&fitted);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRectF(QPointF(0, 0), like.deviceIndependentSize()), image);
  return fitted;
}

}  // namespace

ImageCrossFade::ImageCrossFade(QImage from, QImage to, double duration)
    : from_(fitted(from, to)), to_(fitted(to, to)), duration_(duration) {}

QImage ImageCrossFade::frame(double elapsed) const {
  const double progress = duration_ > 0 ? std::clamp(elapsed / duration_, 0.0, 1.0) : 1.0;
  if (progress >= 1) return to_;
  // Each channel the weighted sum of the two pictures' (premultiplied, so a pixel both
  // share stays opaque all the way through).
  const int weight = int(std::lround(progress * 256));
  QImage mixed = from_.copy();
  for (int y = 0; y < mixed.height(); ++y) {
    auto* out = reinterpret_cast<QRgb*>(mixed.scanLine(y));
    const auto* in = reinterpret_cast<const QRgb*>(to_.constScanLine(y));
    for (int x = 0; x < mixed.width(); ++x) {
      auto mix = [weight](int a, int b) { return (a * (256 - weight) + b * weight + 128) >> 8; };
      out[x] = qRgba(mix(qRed(out[x]), qRed(in[x])), mix(qGreen(out[x]), qGreen(in[x])),
                     mix(qBlue(out[x]), qBlue(in[x])), mix(qAlpha(out[x]), qAlpha(in[x])));
    }
  }
  return mixed;
}

}  // namespace bramblet
