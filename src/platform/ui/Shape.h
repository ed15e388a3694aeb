#pragma once

#include <QPainterPath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Material.h"
#include "platform/ui/Path.h"
#include "platform/ui/View.h"

namespace bramblet::ui {

enum class LineCap { butt, round, square };
enum class LineJoin { miter, round, bevel };

struct StrokeStyle {
  double lineWidth = 1;
  LineCap cap = LineCap::butt;
  LineJoin join = LineJoin::miter;
  double miterLimit = 10;
  std::vector<double> dash{};  // on, off, ... lengths in points
  double dashPhase = 0;
};

// An outline for a rectangle. As a view it fills with the foreground colour and takes the
// room it is offered (10 x 10 points when asked for its ideal size).
class Shape : public View {
 public:
  using PathFunction = std::function<QPainterPath(const QRectF& rect)>;
  // `insettable` shapes compute their own outline shrunk by an amount, for inner strokes.
  using InsetPathFunction = std::function<QPainterPath(const QRectF& rect, double inset)>;

  static Shape custom(PathFunction path);
  static Shape insettable(InsetPathFunction path);

  QPainterPath path(const QRectF& rect) const;
  Shape trim(double from, double to) const;
  // The same shape drawn `amount` points inside the rectangle (built-in shapes only).
  Shape inset(double amount) const;

  View fill(const Color& color) const;
  View fill(Material material) const;
  View stroke(const Color& color, const StrokeStyle& style) const;
  View stroke(const Color& color, double lineWidth) const;
  // In the foreground colour of the environment.
  View stroke(const StrokeStyle& style) const;
  // A stroke that lies entirely inside the outline.
  View strokeBorder(const Color& color, const StrokeStyle& style) const;
  View strokeBorder(const Color& color, double lineWidth) const;

  struct Definition {
    InsetPathFunction insetPath;  // set for built-in shapes
    PathFunction path;            // set for custom shapes
    double inset = 0;
    double trimFrom = 0;
    double trimTo = 1;
    bool rectangle = false;  // a plain rectangle: filled without a path
  };
  const std::shared_ptr<const Definition>& definition() const { return definition_; }

 private:
  friend Shape Rectangle();
  explicit Shape(std::shared_ptr<const Definition> definition);
  std::shared_ptr<const Definition> definition_;
};

Shape Rectangle();
Shape RoundedRectangle(double cornerRadius, CornerStyle style = CornerStyle::continuous);
Shape UnevenRoundedRectangle(CornerRadii radii, CornerStyle style = CornerStyle::continuous);
Shape Capsule(CornerStyle style = CornerStyle::continuous);
Shape Circle();
Shape Ellipse();

}  // namespace bramblet::ui
