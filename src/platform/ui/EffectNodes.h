#pragma once

#include <QPainter>
#include <QTransform>
#include <functional>

#include "platform/ui/Node.h"
#include "platform/ui/Shape.h"

// Drawing modifiers: they change how a subtree is drawn, never its layout.
namespace bramblet::ui {

class OpacityNode : public WrapperNode {
 public:
  OpacityNode(NodePtr child, double opacity) : WrapperNode(std::move(child)), opacity_(opacity) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;
  void draw(Renderer& renderer, const Placed& self) const override;
  double opacity() const { return opacity_; }

 private:
  double opacity_;
};

// Draws the subtree as one picture, so an opacity above it applies once to the whole.
class CompositingGroupNode : public WrapperNode {
 public:
  using WrapperNode::WrapperNode;
  void draw(Renderer& renderer, const Placed& self) const override;
};

class ShadowNode : public WrapperNode {
 public:
  ShadowNode(NodePtr child, Color color, double radius, QPointF offset)
      : WrapperNode(std::move(child)), color_(std::move(color)), radius_(radius), offset_(offset) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;
  void draw(Renderer& renderer, const Placed& self) const override;

 private:
  Color color_;
  double radius_;
  QPointF offset_;
};

class BlurNode : public WrapperNode {
 public:
  BlurNode(NodePtr child, double radius) : WrapperNode(std::move(child)), radius_(radius) {}
  void draw(Renderer& renderer, const Placed& self) const override;

 private:
  double radius_;
};

// Adds `amount` (-1 ... 1) to every colour channel of the subtree, as a pressed look does.
class BrightnessNode : public WrapperNode {
 public:
  BrightnessNode(NodePtr child, double amount) : WrapperNode(std::move(child)), amount_(amount) {}
  void draw(Renderer& renderer, const Placed& self) const override;

 private:
  double amount_;
};

// Rotation and scale about an anchor of the view's frame.
class TransformNode : public WrapperNode {
 public:
  TransformNode(NodePtr child, double radians, double scaleX, double scaleY, UnitPoint anchor)
      : WrapperNode(std::move(child)),
        radians_(radians),
        scaleX_(scaleX),
        scaleY_(scaleY),
        anchor_(anchor) {}
  void place(Placed& self, const ProposedSize& proposal,
             const LayoutContext& context) const override;
  void draw(Renderer& renderer, const Placed& self) const override;
  // The transform as laid out (mid-way through an animation, say).
  QTransform transform(const Placed& self) const;

 private:
  double radians_;
  double scaleX_;
  double scaleY_;
  UnitPoint anchor_;
};

class ClipNode : public WrapperNode {
 public:
  // Without a shape the clip is the view's frame.
  ClipNode(NodePtr child, std::shared_ptr<const Shape::Definition> shape)
      : WrapperNode(std::move(child)), shape_(std::move(shape)) {}
  void draw(Renderer& renderer, const Placed& self) const override;
  QPainterPath outline(const QRectF& frame) const;

 private:
  std::shared_ptr<const Shape::Definition> shape_;
};

class CanvasNode : public Node {
 public:
  using Draw = std::function<void(QPainter&, const QSizeF&, const Environment&)>;
  explicit CanvasNode(Draw draw) : draw_(std::move(draw)) {}
  void draw(Renderer& renderer, const Placed& self) const override;

 protected:
  QSizeF measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                 const LayoutContext& context) const override;

 private:
  Draw draw_;
};

}  // namespace bramblet::ui
