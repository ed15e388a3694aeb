#include "platform/ui/EffectNodes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/Blur.h"
#include "platform/ui/Renderer.h"
#include "platform/ui/ShapeNode.h"
#include "platform/ui/Surface.h"
#include "platform/ui/ViewState.h"

namespace bramblet::ui {
namespace {

// A shadow's radius is twice the standard deviation of its blur.
double shadowSigma(double radius) { return radius / 2; }

}  // namespace

void OpacityNode::place(Placed& self, const ProposedSize& proposal,
                        const LayoutContext& context) const {
  if (context.state) {
    self.payload = std::make_shared<const double>(
        context.state->animate(self.id, "opacity", opacity_, context.changeAnimation()));
  }
  WrapperNode::place(self, proposal, context);
}

void OpacityNode::draw(Renderer& renderer, const Placed& self) const {
  double shown = self.payload ? *std::static_pointer_cast<const double>(self.payload) : opacity_;
  renderer.withOpacity(shown, [&] { renderer.drawChildren(self); });
}

void CompositingGroupNode::draw(Renderer& renderer, const Placed& self) const {
  if (renderer.onAnUntouchedLayer()) return renderer.drawChildren(self);
  auto layer =
      renderer.renderLayer(renderer.visibleBounds(), 0, [&] { renderer.drawChildren(self); });
  if (layer) renderer.composite(*layer, renderer.opacity());
}

void ShadowNode::place(Placed& self, const ProposedSize& proposal,
                       const LayoutContext& context) const {
  if (context.state) {
    self.payload = std::make_shared<const QColor>(context.state->animateColor(
        self.id, "shadow", color_.resolve(*self.env), context.changeAnimation()));
  }
  WrapperNode::place(self, proposal, context);
}

void ShadowNode::draw(Renderer& renderer, const Placed& self) const {
  double sigma = shadowSigma(radius_);
  double margin = 3 * sigma + std::abs(offset_.x()) + std::abs(offset_.y()) + 1;
  auto layer = renderer.renderLayer(Renderer::subtreeBounds(self), margin,
                                    [&] { renderer.drawChildren(self); });
  if (!layer) return;
  double scale = renderer.deviceScale();
  QColor color = self.payload ? *std::static_pointer_cast<const QColor>(self.payload)
                              : color_.resolve(*self.env);
  if (color.alpha() > 0) {
    Renderer::Layer shadow{Blur::cachedShadow(layer->image, color, sigma * scale),
                           layer->origin + QPoint(int(std::lround(offset_.x() * scale)),
                                                  int(std::lround(offset_.y() * scale)))};
    renderer.composite(shadow, renderer.opacity());
  }
  renderer.composite(*layer, renderer.opacity());
}

void BlurNode::draw(Renderer& renderer, const Placed& self) const {
  auto layer = renderer.renderLayer(Renderer::subtreeBounds(self), 3 * radius_ + 1,
                                    [&] { renderer.drawChildren(self); });
  if (!layer) return;
  Blur::gaussian(layer->image, radius_ * renderer.deviceScale());
  renderer.composite(*layer, renderer.opacity());
}

void BrightnessNode::draw(Renderer& renderer, const Placed& self) const {
  if (amount_ == 0) return renderer.drawChildren(self);
  auto layer =
      renderer.renderLayer(renderer.visibleBounds(), 0, [&] { renderer.drawChildren(self); });
  if (!layer) return;
  // Premultiplied pixels: the shift scales with each pixel's coverage.
  QImage& image = layer->image;
  for (int y = 0; y < image.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      int a = qAlpha(line[x]);
      if (a == 0) continue;
      int shift = int(std::lround(amount_ * a));
      auto channel = [&](int v) { return std::clamp(v + shift, 0, a); };
      line[x] = qRgba(channel(qRed(line[x])), channel(qGreen(line[x])), channel(qBlue(line[x])), a);
    }
  }
  renderer.composite(*layer, renderer.opacity());
}

namespace {

using Turn = std::array<double, 3>;  // radians, x scale, y scale

}  // namespace

void TransformNode::place(Placed& self, const ProposedSize& proposal,
                          const LayoutContext& context) const {
  if (context.state) {
    Turn turn{radians_, scaleX_, scaleY_};
    context.state->animate(self.id, "transform", turn.data(), turn.size(),
                           context.changeAnimation());
    self.payload = std::make_shared<const Turn>(turn);
  }
  WrapperNode::place(self, proposal, context);
}

QTransform TransformNode::transform(const Placed& self) const {
  Turn turn = self.payload ? *std::static_pointer_cast<const Turn>(self.payload)
                           : Turn{radians_, scaleX_, scaleY_};
  QPointF anchor = anchor_.in(self.frame);
  QTransform t;
  t.translate(anchor.x(), anchor.y());
  t.rotateRadians(turn[0]);
  t.scale(turn[1], turn[2]);
  t.translate(-anchor.x(), -anchor.y());
  return t;
}

void TransformNode::draw(Renderer& renderer, const Placed& self) const {
  renderer.withTransform(transform(self), [&] { renderer.drawChildren(self); });
}

QPainterPath ClipNode::outline(const QRectF& frame) const {
  if (shape_) return shapePath(*shape_, frame);
  QPainterPath path;
  path.addRect(frame);
  return path;
}

void ClipNode::draw(Renderer& renderer, const Placed& self) const {
  QPainter& painter = renderer.painter();
  if (!shape_) {
    painter.save();
    painter.setClipRect(self.frame, Qt::IntersectClip);
    renderer.drawChildren(self);
    painter.restore();
    return;
  }
  // Drawn on a layer and masked, so the clipped edge is antialiased. The mask covers the
  // whole layer: where it is transparent, DestinationIn clears what was drawn.
  auto layer = renderer.renderLayer(self.frame, 1, [&] {
    renderer.drawChildren(self);
    QPainter& layerPainter = renderer.painter();
    QImage mask =
        Surface::make(layerPainter.device()->width() > 0
                          ? QSize(layerPainter.device()->width(), layerPainter.device()->height())
                          : QSize(1, 1));
    QPainter maskPainter(&mask);
    maskPainter.setRenderHint(QPainter::Antialiasing);
    maskPainter.setWorldTransform(layerPainter.worldTransform());
    maskPainter.fillPath(outline(self.frame), Qt::black);
    maskPainter.end();
    layerPainter.save();
    layerPainter.resetTransform();
    layerPainter.setOpacity(1);
    layerPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    layerPainter.drawImage(0, 0, mask);
    layerPainter.restore();
  });
  if (layer) renderer.composite(*layer, renderer.opacity());
}

QSizeF CanvasNode::measure(const ProposedSize& proposal, const EnvironmentPtr&,
                           const LayoutContext&) const {
  return {proposal.width.value_or(10), proposal.height.value_or(10)};
}

void CanvasNode::draw(Renderer& renderer, const Placed& self) const {
  QPainter& painter = renderer.painter();
  painter.save();
  painter.translate(self.frame.topLeft());
  painter.setOpacity(renderer.opacity());
  draw_(painter, self.frame.size(), *self.env);
  painter.restore();
}

}  // namespace bramblet::ui
