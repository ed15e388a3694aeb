#include "platform/ui/Renderer.h"

#include <cmath>

#include "platform/ui/Surface.h"

namespace bramblet::ui {

Renderer::Renderer(QPainter& painter, QRect target) : painter_(&painter), target_(target) {
  if (painter.device() && painter.device()->devType() == QInternal::Image) {
    backdrops_.push_back({static_cast<const QImage*>(painter.device()), QPoint(0, 0), true});
  }
}

double Renderer::deviceScale() const {
  const QTransform& t = painter_->worldTransform();
  return std::hypot(t.m11(), t.m12());
}

void Renderer::draw(const Placed& placed) {
  placed.node->draw(*this, placed);
  if (!backdrops_.empty()) backdrops_.back().drawnInto = true;
}

void Renderer::drawChildren(const Placed& placed) {
  if (ghosts_) {
    for (const Ghost& ghost : *ghosts_) {
      if (ghost.parent == placed.id) draw(*ghost.placed);
    }
  }
  for (const Placed* child : placed.drawingOrder()) draw(*child);
}

std::optional<double> Renderer::ghostProgress(Identity id) const {
  if (!ghosts_) return std::nullopt;
  for (const Ghost& ghost : *ghosts_) {
    if (ghost.placed->id == id) return ghost.progress;
  }
  return std::nullopt;
}

void Renderer::withOpacity(double factor, const std::function<void()>& body) {
  double saved = opacity_;
  opacity_ *= factor;
  if (opacity_ > 0) body();
  opacity_ = saved;
}

void Renderer::withTransform(const QTransform& transform, const std::function<void()>& body) {
  QTransform saved = painter_->worldTransform();
  painter_->setWorldTransform(transform * saved);
  body();
  painter_->setWorldTransform(saved);
}

std::optional<Renderer::Layer> Renderer::renderLayer(const QRectF& bounds, double margin,
                                                     const std::function<void()>& body) {
  QRectF grown = bounds.adjusted(-margin, -margin, margin, margin);
  QRect device = painter_->worldTransform().mapRect(grown).toAlignedRect() & target_;
  if (device.isEmpty()) return std::nullopt;
  Layer layer{Surface::make(device.size()), device.topLeft()};
  QPainter layerPainter(&layer.image);
  layerPainter.setRenderHints(painter_->renderHints());
  layerPainter.setWorldTransform(painter_->worldTransform() *
                                 QTransform::fromTranslate(-device.x(), -device.y()));
  QPainter* savedPainter = painter_;
  QRect savedTarget = target_;
  double savedOpacity = opacity_;
  QPoint savedOrigin = origin_;
  painter_ = &layerPainter;
  target_ = QRect(QPoint(0, 0), device.size());
  opacity_ = 1;
  origin_ += device.topLeft();
  backdrops_.push_back({&layer.image, origin_});
  body();
  backdrops_.pop_back();
  painter_ = savedPainter;
  target_ = savedTarget;
  opacity_ = savedOpacity;
  origin_ = savedOrigin;
  layerPainter.end();
  return layer;
}

void Renderer::composite(const Layer& layer, double opacity, QPainter::CompositionMode mode) {
  painter_->save();
  painter_->resetTransform();
  painter_->setOpacity(opacity);
  painter_->setCompositionMode(mode);
  // The layer sits on whole device pixels and is not transformed: without these hints Qt
  // blends it row by row, the same pixels several times faster than sampling it.
  painter_->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform, false);
  painter_->drawImage(layer.origin, layer.image);
  painter_->restore();
}

bool Renderer::onAnUntouchedLayer() const {
  return !backdrops_.empty() && !backdrops_.back().drawnInto && opacity_ == 1 &&
         !painter_->hasClipping() &&
         painter_->compositionMode() == QPainter::CompositionMode_SourceOver;
}

QRectF Renderer::visibleBounds() const {
  QRectF visible = painter_->worldTransform().inverted().mapRect(QRectF(target_));
  return painter_->hasClipping() ? visible & painter_->clipBoundingRect() : visible;
}

QRectF Renderer::subtreeBounds(const Placed& placed) {
  QRectF bounds = placed.frame;
  for (const Placed& child : placed.children) bounds |= subtreeBounds(child);
  return bounds;
}

}  // namespace bramblet::ui
