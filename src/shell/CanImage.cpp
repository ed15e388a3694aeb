/*
 * Turns a can state into a picture and a spoken description. make() looks up the state's asset
 * name, renders it at the given scale, and for the dot paints over the result and extends the
 * description.
 */
#include "shell/CanImage.h"

#include <QPainter>
#include <cmath>

#include "platform/ui/AssetCatalog.h"

namespace bramblet {

std::string_view CanImage::assetName(CanState state) {
  switch (state) {
    case CanState::empty:
      return "MenuCanEmpty";
    case CanState::filling:
      return "MenuCanFilling";
    case CanState::full:
      return "MenuCanFull";
    case CanState::overflowing:
      return "MenuCanOverflowing";
    case CanState::atTheCurb:
      return "MenuCanCurb";
  }
  // Reached only by a value outside the cases above, which is treated as empty.
  return "MenuCanEmpty";
}

std::string_view CanImage::spokenDescription(CanState state) {
  switch (state) {
    case CanState::empty:
      return "Bramblet, can is empty";
    case CanState::filling:
      return "Bramblet, can is filling";
    case CanState::full:
      return "Bramblet, can is full";
    case CanState::overflowing:
      return "Bramblet, over your limit";
    case CanState::atTheCurb:
      return "Bramblet, pickup is next";
  }
  return "Bramblet, can is empty";
}

std::optional<CanImage> CanImage::make(CanState state, bool dot, const ui::AssetCatalog& assets,
                                       double scale) {
  const std::string name(assetName(state));
  if (!assets.hasImage(name)) return std::nullopt;
  // Whole pixels: 18 points at scale 1.25 are 22.5, rounded to 23.
  const int side = int(std::lround(sidePoints * scale));
  QImage image = assets.render(name, QSize(side, side), std::nullopt)
                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
  std::string description(spokenDescription(state));
  if (dot) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // From here on coordinates are in points, whatever the scale.
    painter.scale(scale, scale);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // A ring cut out of the can keeps the dot apart from it.
    painter.setCompositionMode(QPainter::CompositionMode_Clear);
    // Both circles are centred on (15.75, 2.75); 6.5 across against 4.5 leaves a clear ring one
    // point wide.
    painter.drawEllipse(QRectF(12.5, -0.5, 6.5, 6.5));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawEllipse(QRectF(13.5, 0.5, 4.5, 4.5));
    description += ", something new to see";
  }
  // Set after painting, since QPainter would otherwise apply this ratio on top of the scale above.
  image.setDevicePixelRatio(scale);
  return CanImage{std::move(image), std::move(description)};
}

}  // namespace bramblet
