#include "platform/ui/Color.h"

#include "platform/ui/AssetCatalog.h"
#include "platform/ui/Environment.h"

namespace bramblet::ui {

Color Color::rgb(double r, double g, double b, double alpha) {
  Color color;
  color.value_ = QColor::fromRgbF(float(r), float(g), float(b), float(alpha));
  return color;
}

Color Color::rgb8(int r, int g, int b, double alpha) {
  return rgb(r / 255.0, g / 255.0, b / 255.0, alpha);
}

Color Color::named(std::string name) {
  Color color;
  color.name_ = std::move(name);
  return color;
}

Color Color::fromQColor(const QColor& value) {
  Color color;
  color.value_ = value;
  return color;
}

Color Color::primary() {
  Color color;
  color.primary_ = true;
  return color;
}

Color Color::opacity(double factor) const {
  Color color = *this;
  color.opacity_ *= factor;
  return color;
}

QColor Color::resolve(const Environment& env) const {
  QColor base = value_;
  if (primary_) {
    base = env.colorScheme == ColorScheme::dark ? QColor(255, 255, 255) : QColor(0, 0, 0);
  } else if (!name_.empty()) {
    // A name the catalogue lacks draws nothing rather than a guess.
    auto found = env.assets ? env.assets->color(name_, env.colorScheme) : std::nullopt;
    base = found.value_or(QColor(0, 0, 0, 0));
  }
  base.setAlphaF(float(base.alphaF() * opacity_));
  return base;
}

}  // namespace bramblet::ui
