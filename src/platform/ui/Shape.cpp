/*
 * Builds outlines for rectangles and paints them filled, stroked or stroked along the inside. A
 * Shape holds a shared, immutable definition; modifiers copy it, and the fill and stroke methods
 * wrap it in a node. Drawing and hit testing both get their outline from shapePath, which applies
 * inset and trim, and their pen from strokePen. Colours are animated during placement and read
 * back when drawing.
 */
#include "platform/ui/Shape.h"

#include <QPainter>
#include <algorithm>

#include "platform/ui/Blend.h"
#include "platform/ui/Coverage.h"
#include "platform/ui/MaterialNode.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/ShapeNode.h"
#include "platform/ui/ViewState.h"

namespace bramblet::ui {
namespace {

QRectF insetRect(const QRectF& rect, double inset) {
  return rect.adjusted(inset, inset, -inset, -inset);
}

// Qt hands a fill of 96 spans or more to its thread pool: an antialiased shape has about
// three a row (an edge each side and the inside between them).
constexpr int kFewestRowsBlendedHere = 32;

// Fills `path` with `color` by blending it through the shape's cached coverage, when the
// painter allows it and the fill is one Qt would hand to its thread pool; else leaves it.
bool filledHere(QPainter& painter, const QPainterPath& path, const QColor& color) {
  // Only a plain RGB colour on a directly writable target is blended here; on false nothing has
  // been drawn and the caller must fill the path itself.
  QImage* target = Blend::directTarget(painter);
  if (!target || color.spec() != QColor::Rgb) return false;
  // The pixels are written past the painter, so its transform has to be applied to the path first.
  const QPainterPath onDevice = painter.worldTransform().map(path);
  // Rounded outwards to keep partly covered edge pixels, then clipped to the image. A shape wholly
  // outside it has no rows left and goes back to the caller.
  const QRect covered = onDevice.boundingRect().toAlignedRect() & target->rect();
  if (covered.height() < kFewestRowsBlendedHere) return false;
  // The painter's opacity would not reach these pixels by itself, so it is folded into the colour.
  Blend::fill(*target, Coverage::of(onDevice, covered), covered.topLeft(),
              Blend::premultiplied(color, Blend::opacity256(painter.opacity())));
  return true;
}

}  // namespace

// The base class is initialised first and needs the definition too, so it gets a copy of the
// pointer and only the member takes it by move. No colour is given, which means the foreground
// colour.
Shape::Shape(std::shared_ptr<const Definition> definition)
    : View(std::make_shared<ShapeNode>(definition, ShapeNode::Mode::fill, std::nullopt,
                                       StrokeStyle{})),
      definition_(std::move(definition)) {}

// Leaves insetPath empty; that is how the rest of the code tells a custom shape from an insettable
// one.
Shape Shape::custom(PathFunction path) {
  Definition definition;
  definition.path = std::move(path);
  return Shape(std::make_shared<const Definition>(std::move(definition)));
}

Shape Shape::insettable(InsetPathFunction path) {
  Definition definition;
  definition.insetPath = std::move(path);
  return Shape(std::make_shared<const Definition>(std::move(definition)));
}

QPainterPath Shape::path(const QRectF& rect) const { return shapePath(*definition_, rect); }

// Replaces any earlier trim instead of narrowing it: trim(0, 0.5) twice still leaves the first
// half.
Shape Shape::trim(double from, double to) const {
  Definition definition = *definition_;
  definition.trimFrom = from;
  definition.trimTo = to;
  return Shape(std::make_shared<const Definition>(std::move(definition)));
}

// Adds to any earlier inset, so inset(2).inset(3) lies 5 points inside.
Shape Shape::inset(double amount) const {
  Definition definition = *definition_;
  definition.inset += amount;
  return Shape(std::make_shared<const Definition>(std::move(definition)));
}

View Shape::fill(const Color& color) const {
  return View(
      std::make_shared<ShapeNode>(definition_, ShapeNode::Mode::fill, color, StrokeStyle{}));
}

View Shape::fill(Material material) const {
  return View(std::make_shared<MaterialNode>(definition_, material));
}

View Shape::stroke(const Color& color, const StrokeStyle& style) const {
  return View(std::make_shared<ShapeNode>(definition_, ShapeNode::Mode::stroke, color, style));
}

View Shape::stroke(const Color& color, double lineWidth) const {
  return stroke(color, StrokeStyle{.lineWidth = lineWidth});
}

View Shape::stroke(const StrokeStyle& style) const {
  return View(
      std::make_shared<ShapeNode>(definition_, ShapeNode::Mode::stroke, std::nullopt, style));
}

View Shape::strokeBorder(const Color& color, const StrokeStyle& style) const {
  return View(
      std::make_shared<ShapeNode>(definition_, ShapeNode::Mode::strokeBorder, color, style));
}

View Shape::strokeBorder(const Color& color, double lineWidth) const {
  return strokeBorder(color, StrokeStyle{.lineWidth = lineWidth});
}

// Fills in the definition itself, since insettable() cannot set the `rectangle` flag. The outline
// is still needed for strokes, trimmed fills and hit tests.
Shape Rectangle() {
  Shape::Definition definition;
  definition.insetPath = [](const QRectF& rect, double inset) {
    QPainterPath path;
    path.addRect(insetRect(rect, inset));
    return path;
  };
  definition.rectangle = true;
  return Shape(std::make_shared<const Shape::Definition>(std::move(definition)));
}

Shape RoundedRectangle(double cornerRadius, CornerStyle style) {
  return UnevenRoundedRectangle(CornerRadii::all(cornerRadius), style);
}

Shape UnevenRoundedRectangle(CornerRadii radii, CornerStyle style) {
  return Shape::insettable([radii, style](const QRectF& rect, double inset) {
    // Corners shrink with the rectangle and stop at square: inset by 3, a radius of 8 becomes 5
    // and a radius of 2 becomes 0.
    auto less = [inset](double r) { return std::max(0.0, r - inset); };
    CornerRadii inner{less(radii.topLeading), less(radii.topTrailing), less(radii.bottomTrailing),
                      less(radii.bottomLeading)};
    return Path().roundedRect(insetRect(rect, inset), inner, style).qpath();
  });
}

Shape Capsule(CornerStyle style) {
  return Shape::insettable([style](const QRectF& rect, double inset) {
    QRectF inner = insetRect(rect, inset);
    // Taken from the inset rectangle, so the ends stay half circles: 100 x 40 inset by 5 is 90 x
    // 30 with a radius of 15.
    double radius = std::min(inner.width(), inner.height()) / 2;
    return Path().roundedRect(inner, CornerRadii::all(radius), style).qpath();
  });
}

Shape Circle() {
  return Shape::insettable([](const QRectF& rect, double inset) {
    // The largest centred square, found before the inset is applied: in 100 x 40 the circle is 40
    // across, and 30 across when inset by 5.
    double side = std::min(rect.width(), rect.height());
    QRectF square(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    return Path().ellipse(insetRect(square, inset)).qpath();
  });
}

Shape Ellipse() {
  return Shape::insettable([](const QRectF& rect, double inset) {
    return Path().ellipse(insetRect(rect, inset)).qpath();
  });
}

// The outline of a definition in `rect`, with `extraInset` on top of the shape's own inset. Only
// insettable shapes can follow the extra amount; a custom path is just given the rectangle shrunk
// by its own inset.
QPainterPath shapePath(const Shape::Definition& shape, const QRectF& rect, double extraInset) {
  double inset = shape.inset + extraInset;
  // Inset past its middle, a shape has no outline left: an inner stroke wider than half the
  // frame draws nothing rather than an inside-out outline spilling over the frame.
  if (2 * inset > rect.width() || 2 * inset > rect.height()) return {};
  QPainterPath path =
      shape.insetPath ? shape.insetPath(rect, inset) : shape.path(insetRect(rect, shape.inset));
  // Trimmed last, so the fractions refer to the outline after its inset. The full range from 0 to
  // 1 skips the work.
  if (shape.trimFrom > 0 || shape.trimTo < 1) path = trimPath(path, shape.trimFrom, shape.trimTo);
  return path;
}

QPen strokePen(const StrokeStyle& style, const QColor& color) {
  QPen pen(color, style.lineWidth);
  pen.setCapStyle(style.cap == LineCap::round    ? Qt::RoundCap
                  : style.cap == LineCap::square ? Qt::SquareCap
                                                 : Qt::FlatCap);
  pen.setJoinStyle(style.join == LineJoin::round   ? Qt::RoundJoin
                   : style.join == LineJoin::bevel ? Qt::BevelJoin
                                                   : Qt::MiterJoin);
  pen.setMiterLimit(style.miterLimit);
  // The conversion below divides by the line width, so a pen of zero width stays solid.
  if (!style.dash.empty() && style.lineWidth > 0) {
    // Qt counts dashes in line widths.
    QList<qreal> pattern;
    // With a width of 2, dashes of 6 and 4 points become 3 and 2.
    for (double length : style.dash) pattern.append(length / style.lineWidth);
    // Qt wants pairs of dash and gap, so an odd pattern is repeated once: a lone 3 becomes 3 on, 3
    // off.
    if (pattern.size() % 2 == 1) pattern.append(pattern);
    pen.setDashPattern(pattern);
    pen.setDashOffset(style.dashPhase / style.lineWidth);
  }
  return pen;
}

// Each dimension falls back on its own: offered a width of 50 and no height, the shape is 50 x 10.
// An infinite offer is taken as it is, which marks the shape as fully flexible to a stack.
QSizeF ShapeNode::measure(const ProposedSize& proposal, const EnvironmentPtr&,
                          const LayoutContext&) const {
  return {proposal.width.value_or(10), proposal.height.value_or(10)};
}

bool ShapeNode::contains(const QRectF& frame, QPointF point) const {
  if (mode_ == Mode::fill) return shapePath(*shape_, frame).contains(point);
  double inset = mode_ == Mode::strokeBorder && shape_->insetPath ? style_.lineWidth / 2 : 0;
  // Only the geometry matters here, so any colour will do. The stroker also takes the pen's
  // dashes, so a point in a gap is not covered.
  QPainterPathStroker stroker(strokePen(style_, Qt::black));
  return stroker.createStroke(shapePath(*shape_, frame, inset)).contains(point);
}

// Stores the animated colour for draw to use. Without a view state there is nothing to animate
// with, the payload stays empty and draw resolves the colour itself.
void ShapeNode::place(Placed& self, const ProposedSize&, const LayoutContext& context) const {
  if (!context.state) return;
  QColor color = (color_ ? *color_ : self.env->foreground).resolve(*self.env);
  self.payload = std::make_shared<const QColor>(
      context.state->animateColor(self.id, "fill", color, context.changeAnimation()));
}

void ShapeNode::draw(Renderer& renderer, const Placed& self) const {
  const Environment& env = *self.env;
  QColor color = self.payload ? *std::static_pointer_cast<const QColor>(self.payload)
                              : (color_ ? *color_ : env.foreground).resolve(env);
  if (color.alpha() == 0) return;
  QPainter& painter = renderer.painter();
  // Must come before the fill, as filledHere reads the opacity back from the painter.
  painter.setOpacity(renderer.opacity());
  switch (mode_) {
    case Mode::fill:
      // Backgrounds and hairlines are rectangles; the rectangle fill is several times faster.
      if (shape_->rectangle && shape_->trimFrom == 0 && shape_->trimTo == 1) {
        painter.fillRect(insetRect(self.frame, shape_->inset), color);
      } else if (const QPainterPath path = shapePath(*shape_, self.frame);
                 !filledHere(painter, path, color)) {
        painter.fillPath(path, color);
      }
      return;
    case Mode::stroke:
      painter.strokePath(shapePath(*shape_, self.frame), strokePen(style_, color));
      return;
    case Mode::strokeBorder:
      if (shape_->insetPath) {
        // The stroke is centred on its path, so the path moves in by half the width: a 4-point
        // border runs 2 points inside and covers the outer 4 points.
        painter.strokePath(shapePath(*shape_, self.frame, style_.lineWidth / 2),
                           strokePen(style_, color));
      } else {
        // A custom outline cannot shrink itself: stroke twice as wide, keep the inner half.
        QPainterPath outline = shapePath(*shape_, self.frame);
        StrokeStyle doubled = style_;
        // A 4-point border is stroked 8 wide, 4 to each side, and the intersection drops the outer
        // 4. Dashes keep their length in points because strokePen divides them by the doubled
        // width.
        doubled.lineWidth *= 2;
        QPainterPathStroker stroker(strokePen(doubled, color));
        painter.fillPath(stroker.createStroke(outline).intersected(outline), color);
      }
      return;
  }
}

}  // namespace bramblet::ui
