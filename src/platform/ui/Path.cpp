#include "platform/ui/Path.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace bramblet::ui {
namespace {

QPointF unit(QPointF v) {
  double length = std::hypot(v.x(), v.y());
  return length > 0 ? v / length : QPointF();
}

// One corner of a continuous rectangle: `corner` is the vertex, `back` points along the
// edge we come from, `ahead` along the edge we go to; distances are in units of `r`.
// The curve leaves the straight edges 1.5287 r from the vertex and bends in three
// cubic pieces, so the curvature eases in instead of jumping as on a circular arc.
void continuousCorner(QPainterPath& path, QPointF corner, QPointF back, QPointF ahead, double r,
                      bool first) {
  auto at = [&](double along, double across) {
    return corner + back * (along * r) + ahead * (across * r);
  };
  if (first) {
    path.moveTo(at(1.52866483, 0));
  } else {
    path.lineTo(at(1.52866483, 0));
  }
  path.cubicTo(at(1.08849323, 0), at(0.86840689, 0), at(0.63149399, 0.07491100));
  path.cubicTo(at(0.37282392, 0.16905500), at(0.16905500, 0.37282392), at(0.07491100, 0.63149399));
  path.cubicTo(at(0, 0.86840689), at(0, 1.08849323), at(0, 1.52866483));
}

void circularCorner(QPainterPath& path, QPointF corner, QPointF back, QPointF ahead, double r,
                    bool first) {
  QPointF start = corner + back * r;
  if (first) {
    path.moveTo(start);
  } else {
    path.lineTo(start);
  }
  if (r <= 0) return;
  constexpr double k = 0.5522847498;  // cubic approximation of a quarter circle
  QPointF end = corner + ahead * r;
  path.cubicTo(start - back * (r * k), end - ahead * (r * k), end);
}

}  // namespace

Path& Path::move(QPointF point) {
  path_.moveTo(point);
  return *this;
}

Path& Path::line(QPointF point) {
  path_.lineTo(point);
  return *this;
}

Path& Path::lines(std::initializer_list<QPointF> points) {
  bool first = true;
  for (QPointF point : points) {
    if (first) {
      path_.moveTo(point);
    } else {
      path_.lineTo(point);
    }
    first = false;
  }
  return *this;
}

Path& Path::curve(QPointF to, QPointF control1, QPointF control2) {
  path_.cubicTo(control1, control2, to);
  return *this;
}

Path& Path::quadCurve(QPointF to, QPointF control) {
  path_.quadTo(control, to);
  return *this;
}

Path& Path::tangentArc(QPointF corner, QPointF toward, double radius) {
  QPointF start = path_.elementCount() > 0 ? path_.currentPosition() : corner;
  if (path_.elementCount() == 0) path_.moveTo(corner);
  QPointF v1 = unit(start - corner);
  QPointF v2 = unit(toward - corner);
  double cosine = std::clamp(v1.x() * v2.x() + v1.y() * v2.y(), -1.0, 1.0);
  double angle = std::acos(cosine);
  if (radius <= 0 || angle < 1e-6 || std::abs(angle - std::numbers::pi) < 1e-6) {
    path_.lineTo(corner);
    return *this;
  }
  double distance = radius / std::tan(angle / 2);
  QPointF t1 = corner + v1 * distance;
  QPointF t2 = corner + v2 * distance;
  QPointF centre = corner + unit(v1 + v2) * (radius / std::sin(angle / 2));
  path_.lineTo(t1);
  // Qt measures angles counter-clockwise on screen, with y pointing down.
  double a1 = std::atan2(-(t1.y() - centre.y()), t1.x() - centre.x()) * 180 / std::numbers::pi;
  double a2 = std::atan2(-(t2.y() - centre.y()), t2.x() - centre.x()) * 180 / std::numbers::pi;
  double sweep = std::remainder(a2 - a1, 360.0);
  QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
  path_.arcTo(box, a1, sweep);
  return *this;
}

Path& Path::rect(const QRectF& rect) {
  path_.addRect(rect);
  return *this;
}

Path& Path::ellipse(const QRectF& rect) {
  // From the rightmost point, clockwise on screen, so trims start at three o'clock.
  path_.moveTo(rect.right(), rect.center().y());
  path_.arcTo(rect, 0, -360);
  path_.closeSubpath();
  return *this;
}

Path& Path::roundedRect(const QRectF& rect, const CornerRadii& radii, CornerStyle style) {
  double limit = std::min(rect.width(), rect.height()) / 2;
  struct Corner {
    QPointF vertex, back, ahead;
    double radius;
  };
  const Corner corners[4] = {
      {rect.topRight(), {-1, 0}, {0, 1}, radii.topTrailing},
      {rect.bottomRight(), {0, -1}, {-1, 0}, radii.bottomTrailing},
      {rect.bottomLeft(), {1, 0}, {0, -1}, radii.bottomLeading},
      {rect.topLeft(), {0, 1}, {1, 0}, radii.topLeading},
  };
  bool first = true;
  for (const Corner& corner : corners) {
    double r = std::clamp(corner.radius, 0.0, limit);
    // A continuous corner needs 1.53 r of straight edge; with less room it becomes circular.
    if (style == CornerStyle::continuous && r > 0 && r * 1.52866483 <= limit) {
      continuousCorner(path_, corner.vertex, corner.back, corner.ahead, r, first);
    } else {
      circularCorner(path_, corner.vertex, corner.back, corner.ahead, r, first);
    }
    first = false;
  }
  path_.closeSubpath();
  return *this;
}

Path& Path::close() {
  path_.closeSubpath();
  return *this;
}

Path Path::subtracting(const Path& other) const {
  QPainterPath self = path_;
  QPainterPath cut = other.path_;
  self.setFillRule(Qt::WindingFill);
  cut.setFillRule(Qt::WindingFill);
  return Path(self.subtracted(cut));
}

QPainterPath trimPath(const QPainterPath& path, double from, double to) {
  from = std::clamp(from, 0.0, 1.0);
  to = std::clamp(to, 0.0, 1.0);
  if (to <= from) return {};
  if (from == 0 && to == 1) return path;
  // Flatten finely (curves are split as if drawn four times larger), then walk the length.
  constexpr double kFine = 4;
  QList<QPolygonF> polygons = path.toSubpathPolygons(QTransform::fromScale(kFine, kFine));
  double total = 0;
  for (const QPolygonF& polygon : polygons) {
    for (int i = 1; i < polygon.size(); ++i) total += QLineF(polygon[i - 1], polygon[i]).length();
  }
  double begin = from * total;
  double end = to * total;
  QPainterPath out;
  double walked = 0;
  for (const QPolygonF& polygon : polygons) {
    bool drawing = false;
    for (int i = 1; i < polygon.size(); ++i) {
      QLineF segment(polygon[i - 1], polygon[i]);
      double length = segment.length();
      double s0 = walked;
      double s1 = walked + length;
      walked = s1;
      if (s1 < begin || s0 > end || length == 0) continue;
      QPointF a = segment.pointAt(std::max(0.0, (begin - s0) / length));
      QPointF b = segment.pointAt(std::min(1.0, (end - s0) / length));
      if (!drawing) {
        out.moveTo(a / kFine);
        drawing = true;
      }
      out.lineTo(b / kFine);
    }
  }
  return out;
}

}  // namespace bramblet::ui
