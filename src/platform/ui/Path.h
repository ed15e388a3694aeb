#pragma once

#include <QPainterPath>
#include <initializer_list>

namespace bramblet::ui {

enum class CornerStyle { circular, continuous };

struct CornerRadii {
  double topLeading = 0;
  double topTrailing = 0;
  double bottomTrailing = 0;
  double bottomLeading = 0;
  static CornerRadii all(double radius) { return {radius, radius, radius, radius}; }
};

// A path builder with the operations custom shapes are written in: lines, curves,
// tangent arcs (rounding a corner between two lines) and rounded rectangles.
class Path {
 public:
  Path() = default;
  explicit Path(QPainterPath path) : path_(std::move(path)) {}

  Path& move(QPointF point);
  Path& line(QPointF point);
  Path& lines(std::initializer_list<QPointF> points);  // a polyline starting at the first
  Path& curve(QPointF to, QPointF control1, QPointF control2);
  Path& quadCurve(QPointF to, QPointF control);
  // From the current point towards `corner`, turning towards `toward` on a circle of `radius`.
  Path& tangentArc(QPointF corner, QPointF toward, double radius);
  Path& rect(const QRectF& rect);
  Path& ellipse(const QRectF& rect);
  Path& roundedRect(const QRectF& rect, const CornerRadii& radii,
                    CornerStyle style = CornerStyle::continuous);
  Path& close();
  // The area of this path outside `other` (non-zero winding).
  Path subtracting(const Path& other) const;

  const QPainterPath& qpath() const { return path_; }
  operator const QPainterPath&() const { return path_; }

 private:
  QPainterPath path_;
};

// The outline from `from` to `to` (fractions of its length), as an open path.
QPainterPath trimPath(const QPainterPath& path, double from, double to);

}  // namespace bramblet::ui
