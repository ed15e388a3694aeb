/*
 * Turns a run's frame into tinted pictures and simple shapes on a painter, and works out which
 * areas that drawing can reach. draw() paints from back to front: can, marks and flies, puffs,
 * then the truck over its silhouette. bounds() repeats the same sizes and offsets without
 * painting, so a change to what draw() places must be matched there, or stale pixels stay on the
 * bar.
 */
#include "shell/truck/overlay/TruckRunRenderer.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/desktop/StatusItem.h"
#include "platform/ui/AssetCatalog.h"
#include "shell/CanImage.h"

namespace bramblet::TruckRunRenderer {

namespace {

constexpr Size truckSize{44, 22};
// Two points wider and one taller than the truck; drawn one point to its left, it shows one point
// on either side and one below.
constexpr Size knockoutSize{46, 23};
constexpr Size puffSize{10, 8};
constexpr double markRadius = 0.5;
// A can tilted by up to 7 degrees reaches a little past its rectangle.
constexpr double tiltMargin = 2;
constexpr double antialiasMargin = 1;

QRectF toQt(const Rect& r) { return QRectF(r.minX(), r.minY(), r.width(), r.height()); }

// The picture in `colour` at `opacity`, into `target` (the painter's coordinates). The
// catalogue keeps each tinted raster, so a frame only copies pixels.
void drawTinted(QPainter& painter, const ui::AssetCatalog& assets, const std::string& name,
                const QRectF& target, const QColor& colour, double opacity) {
  if (opacity <= 0 || !assets.hasImage(name)) return;
  // Rasters are requested in device pixels to stay sharp on scaled screens: the 44 x 22 truck at
  // scale 1.5 asks for 66 x 33. Rounding up keeps a fractional size from losing its last pixel.
  const double scale = painter.device()->devicePixelRatioF();
  const QSize pixels(int(std::ceil(target.width() * scale)),
                     int(std::ceil(target.height() * scale)));
  painter.setOpacity(opacity);
  painter.drawImage(target, assets.render(name, pixels, colour));
  // The opacity belongs to the shared painter, so it is reset before the marks, flies or next
  // picture are drawn.
  painter.setOpacity(1);
}

void drawCan(QPainter& painter, const TruckRunFrame& frame, const QColor& ink,
             const ui::AssetCatalog& assets) {
  const Rect& can = frame.canRect;
  painter.save();
  // With the origin at the can's centre, the tilt turns it about its middle instead of the strip's
  // corner.
  painter.translate(can.midX(), can.midY());
  if (frame.canTilt != 0) {
    painter.rotate(frame.canTilt);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
  }
  drawTinted(painter, assets, std::string(CanImage::assetName(frame.canState)),
             QRectF(-can.width() / 2, -can.height() / 2, can.width(), can.height()), ink, 1);
  painter.restore();
}

void drawMarksAndFlies(QPainter& painter, const TruckRunFrame& frame, const QColor& ink) {
  painter.setPen(Qt::NoPen);
  painter.setBrush(ink);
  for (const Rect& mark : frame.shakeMarks) {
    painter.drawRoundedRect(toQt(mark), markRadius, markRadius);
  }
  for (const TruckRunFrame::Dot& fly : frame.flies) {
    if (fly.alpha <= 0) continue;
    QColor colour = ink;
    // The fly's fade multiplies the ink's own alpha, so a translucent ink stays translucent: 0.8
    // at half fade gives 0.4.
    colour.setAlphaF(float(ink.alphaF() * fly.alpha));
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(fly.origin.x, fly.origin.y, fly.diameter, fly.diameter));
  }
}

}  // namespace

QColor knockoutColor(Appearance appearance) {
  return appearance == Appearance::dark ? QColor::fromRgbF(0.17f, 0.17f, 0.18f)
                                        : QColor::fromRgbF(0.925f, 0.925f, 0.918f);
}

Palette palette(const StatusItem& item) {
  return Palette{item.ink(), item.barColour().value_or(knockoutColor(item.appearance()))};
}

void draw(const TruckRunFrame& frame, QPainter& painter, const Palette& palette,
          const ui::AssetCatalog& assets) {
  painter.setRenderHint(QPainter::Antialiasing);
  drawCan(painter, frame, palette.ink, assets);
  drawMarksAndFlies(painter, frame, palette.ink);
  for (const TruckRunFrame::Dot& puff : frame.puffs) {
    drawTinted(painter, assets, "TruckExhaustPuff",
               QRectF(puff.origin.x, puff.origin.y, puffSize.width, puffSize.height), palette.ink,
               puff.alpha);
  }
  // Puffs are drawn before this test, so exhaust can linger after the truck itself has faded out.
  if (frame.truckAlpha <= 0) return;
  const Point truck = frame.truckOrigin;
  // The silhouette shares the truck's alpha so both fade together, and it must come first or it
  // would cover the truck.
  if (palette.knockout) {
    drawTinted(painter, assets, "TruckKnockout",
               QRectF(truck.x - 1, truck.y, knockoutSize.width, knockoutSize.height),
               *palette.knockout, frame.truckAlpha);
  }
  drawTinted(painter, assets, "TruckAssembled",
             QRectF(truck.x, truck.y, truckSize.width, truckSize.height), palette.ink,
             frame.truckAlpha);
}

std::vector<Rect> bounds(const TruckRunFrame& frame) {
  const Rect& can = frame.canRect;
  // An 18 x 18 can tilted by 7 degrees reaches about 10 points from its centre instead of 9, well
  // within the margin of 2.
  Rect canArea(can.minX() - tiltMargin, can.minY() - tiltMargin, can.width() + 2 * tiltMargin,
               can.height() + 2 * tiltMargin);
  for (const Rect& mark : frame.shakeMarks) canArea = canArea.united(mark);
  for (const auto& fly : frame.flies) {
    canArea = canArea.united(Rect(fly.origin, Size{fly.diameter, fly.diameter}));
  }
  // The silhouette's rectangle encloses the truck's, so it stands for both; it is included even
  // when the truck is invisible.
  Rect truckArea(frame.truckOrigin.x - 1, frame.truckOrigin.y, knockoutSize.width,
                 knockoutSize.height);
  for (const auto& puff : frame.puffs) truckArea = truckArea.united(Rect(puff.origin, puffSize));
  auto grown = [](const Rect& r) {
    return Rect(r.minX() - antialiasMargin, r.minY() - antialiasMargin,
                r.width() + 2 * antialiasMargin, r.height() + 2 * antialiasMargin);
  };
  return {grown(canArea), grown(truckArea)};
}

}  // namespace bramblet::TruckRunRenderer
