/*
 * The node behind shape views: it keeps a shared shape definition with a drawing mode, colour and
 * stroke style, and measures, colours, draws and hit-tests the outline.
 */
#pragma once

#include <optional>

#include "platform/ui/Node.h"
#include "platform/ui/Shape.h"

namespace bramblet::ui {

class ShapeNode : public Node {
 public:
  enum class Mode { fill, stroke, strokeBorder };
  ShapeNode(std::shared_ptr<const Shape::Definition> shape, Mode mode, std::optional<Color> color,
            StrokeStyle style)
      : shape_(std::move(shape)), mode_(mode), color_(std::move(color)), style_(std::move(style)) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;
  void draw(Renderer& renderer, const Placed& self) const override;
  // Whether the drawn area (the fill, or the stroke of a stroked shape) covers a point.
  bool contains(const QRectF& frame, QPointF point) const;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  std::shared_ptr<const Shape::Definition> shape_;
  Mode mode_;
  // Empty means the foreground colour of the environment the node is placed in.
  std::optional<Color> color_;
  StrokeStyle style_;
};

// `extraInset` adds to the shape's own inset; borders pass half their line width to keep the
// stroke inside.
QPainterPath shapePath(const Shape::Definition& shape, const QRectF& rect, double extraInset = 0);
QPen strokePen(const StrokeStyle& style, const QColor& color);

}  // namespace bramblet::ui
