#include "shell/flies/art/FlyArt.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <span>

namespace bramblet::FlyArt {

namespace {

enum class Fill { farWing, nearWing, ink, eye };

struct Oval {
  double cx, cy, rx, ry;
  Fill fill;
  bool edge;
};

constexpr Oval body{0, 0, 2.625, 1.5225, Fill::ink, false};
constexpr Oval head{2.415, -0.315, 1.2075, 1.2075, Fill::ink, false};
constexpr Oval eyeOval{2.835, -0.63, 0.399, 0.399, Fill::eye, false};

constexpr std::array<Oval, 5> wingsUp{{
    {-0.315, -2.205, 2.73, 1.575, Fill::farWing, false},
    {-0.63, -1.995, 2.205, 1.155, Fill::nearWing, true},
    body,
    head,
    eyeOval,
}};
constexpr std::array<Oval, 4> wingsDown{{
    {-0.63, -1.26, 2.205, 0.3675, Fill::nearWing, true},
    body,
    head,
    eyeOval,
}};

// Everything a fly draws, in its own coordinates, with room for the edge strokes; the same
// both ways round so a mirrored fly fits too.
constexpr QRectF flyBounds(-8, -4.5, 16, 7);

std::span<const Oval> table(FlyPose::Glyph glyph) {
  if (glyph == FlyPose::Glyph::wingsDown) return wingsDown;
  return wingsUp;
}

QColor fillColor(Fill fill, const FlyPose& pose, const QColor& dotColor) {
  switch (fill) {
    case Fill::farWing:
      return QColor::fromRgbF(1, 1, 1, 0.28f);
    case Fill::nearWing:
      return QColor::fromRgbF(1, 1, 1, 0.8f);
    case Fill::ink:
      return pose.barInk ? dotColor : ink();
    case Fill::eye:
      return pose.barInk ? dotColor : eye();
  }
  return {};
}

// The fly at full opacity with its centre at the painter's origin.
void drawFly(const FlyPose& pose, QPainter& painter, const QColor& dotColor) {
  const double sx = pose.facing < 0 ? -pose.scale : pose.scale;
  painter.scale(sx, pose.scale);
  if (pose.glyph == FlyPose::Glyph::shoo) {
    QColor lines = pose.barInk ? dotColor : ink();
    lines.setAlphaF(0.35f);
    QPainterPath speed;
    speed.moveTo(-7.5, -0.4);
    speed.lineTo(-3.5, -0.4);
    speed.moveTo(-6.5, 1.0);
    speed.lineTo(-4.0, 1.0);
    painter.strokePath(speed, QPen(lines, 0.6, Qt::SolidLine, Qt::RoundCap));
  }
  const QPen edge(QColor::fromRgbF(0, 0, 0, 0.35f), 0.315);
  for (const Oval& oval : table(pose.glyph)) {
    const QRectF rect(oval.cx - oval.rx, oval.cy - oval.ry, 2 * oval.rx, 2 * oval.ry);
    painter.setPen(oval.edge ? edge : QPen(Qt::NoPen));
    painter.setBrush(fillColor(oval.fill, pose, dotColor));
    painter.drawEllipse(rect);
  }
}

// Pixels per point of the painter's current transform.
double deviceScale(const QPainter& painter) {
  return std::sqrt(std::abs(painter.deviceTransform().determinant()));
}

void drawFaded(const FlyPose& pose, QPainter& painter, const QColor& dotColor, QPointF at) {
  const QRectF bounds(flyBounds.x() * pose.scale, flyBounds.y() * pose.scale,
                      flyBounds.width() * pose.scale, flyBounds.height() * pose.scale);
  const double scale = deviceScale(painter);
  const QSize pixels(static_cast<int>(std::ceil(bounds.width() * scale)),
                     static_cast<int>(std::ceil(bounds.height() * scale)));
  if (pixels.isEmpty()) return;
  QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
  layer.fill(Qt::transparent);
  {
    QPainter layerPainter(&layer);
    layerPainter.setRenderHint(QPainter::Antialiasing);
    layerPainter.scale(scale, scale);
    layerPainter.translate(-bounds.x(), -bounds.y());
    drawFly(pose, layerPainter, dotColor);
  }
  painter.setOpacity(painter.opacity() * pose.alpha);
  painter.drawImage(QRectF(at + bounds.topLeft(), QSizeF(pixels) / scale), layer);
}

}  // namespace

QColor ink() { return QColor::fromRgbF(28 / 255.0, 29 / 255.0, 28 / 255.0); }

QColor eye() { return QColor::fromRgbF(122 / 255.0, 42 / 255.0, 28 / 255.0); }

void draw(const std::vector<FlyPose>& poses, QPainter& painter, const QColor& dotColor,
          Point origin) {
  for (const FlyPose& pose : poses) {
    if (!(pose.alpha > 0)) continue;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF at(pose.center.x + origin.x, pose.center.y + origin.y);
    if (pose.glyph == FlyPose::Glyph::dot) {
      painter.setOpacity(painter.opacity() * std::min(pose.alpha, 1.0));
      painter.setPen(Qt::NoPen);
      painter.setBrush(dotColor);
      painter.drawEllipse(at, 1.1, 1.1);
    } else if (pose.alpha < 1) {
      drawFaded(pose, painter, dotColor, at);
    } else {
      painter.translate(at);
      drawFly(pose, painter, dotColor);
    }
    painter.restore();
  }
}

QColor dotColor(Appearance appearance) {
  if (appearance == Appearance::light) return ink();
  QColor label = labelColor(Appearance::dark);
  label.setAlphaF(1);
  return label;
}

}  // namespace bramblet::FlyArt
