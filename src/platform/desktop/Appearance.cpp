#include "platform/desktop/Appearance.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <cstdlib>
#include <cstring>

namespace bramblet {

Appearance currentAppearance() {
  if (const char* forced = std::getenv("BRAMBLET_APPEARANCE")) {
    if (std::strcmp(forced, "dark") == 0) return Appearance::dark;
    if (std::strcmp(forced, "light") == 0) return Appearance::light;
  }
  return appearanceOf(QGuiApplication::palette().color(QPalette::Window));
}

QColor labelColor(Appearance appearance) {
  return appearance == Appearance::dark ? QColor::fromRgbF(1, 1, 1, 0.85f)
                                        : QColor::fromRgbF(0, 0, 0, 0.85f);
}

Appearance appearanceOf(const QColor& background) {
  return background.lightness() < 128 ? Appearance::dark : Appearance::light;
}

QColor trayInk(const std::optional<QColor>& trayForeground, const std::optional<QColor>& barColour,
               std::optional<Appearance> colourScheme) {
  if (trayForeground) return *trayForeground;
  if (barColour) return labelColor(appearanceOf(*barColour));
  return labelColor(colourScheme.value_or(currentAppearance()));
}

QImage tintedTemplate(const QImage& image, const QColor& color) {
  QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&result);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(result.rect(), color);
  return result;
}

}  // namespace bramblet
