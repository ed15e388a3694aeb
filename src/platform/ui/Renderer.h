#pragma once

#include <QImage>
#include <QPainter>
#include <functional>
#include <optional>
#include <vector>

#include "platform/ui/Node.h"

namespace bramblet::ui {

// Walks a laid-out tree and draws it: opacity is handed down to every leaf, effects that
// need the subtree as one picture (group opacity, shadow, blur, clip to a shape) draw it
// into an offscreen layer first.
class Renderer {
 public:
  // `painter` maps points to the device pixels of `target`.
  Renderer(QPainter& painter, QRect target);

  // A view on its way out: drawn behind the children of the parent it had, at a
  // transition progress going from 1 to 0.
  struct Ghost {
    Identity parent = 0;
    const Placed* placed = nullptr;
    double progress = 0;
  };
  void setGhosts(const std::vector<Ghost>* ghosts) { ghosts_ = ghosts; }
  // The progress a transition node is drawn at when it is a ghost.
  std::optional<double> ghostProgress(Identity id) const;

  QPainter& painter() { return *painter_; }
  double opacity() const { return opacity_; }
  // Pixels per point of the current transform.
  double deviceScale() const;

  void draw(const Placed& placed);
  void drawChildren(const Placed& placed);
  void withOpacity(double factor, const std::function<void()>& body);
  void withTransform(const QTransform& transform, const std::function<void()>& body);

  struct Layer {
    QImage image;
    QPoint origin;  // in the current target's device pixels
  };
  // Draws `body` into a fresh transparent layer covering `bounds` (points) grown by
  // `margin`; absent when that area is off the target.
  std::optional<Layer> renderLayer(const QRectF& bounds, double margin,
                                   const std::function<void()>& body);
  void composite(const Layer& layer, double opacity,
                 QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver);
  // Whether the current target is a layer nothing has been drawn into yet, drawn on plainly
  // (source over, unclipped, at full opacity): a layer composited there would land on
  // transparent pixels only, which leaves its pixels exactly as they are, so its views can
  // draw there directly.
  bool onAnUntouchedLayer() const;

  // The union of the frames of a subtree, where its drawing lies.
  static QRectF subtreeBounds(const Placed& placed);
  // What the target shows (within the clip), in points: the bounds for a layer of a subtree
  // that may draw beyond its frames (centred strokes, outlines leaving their rectangle,
  // shadows of its own).
  QRectF visibleBounds() const;

  // What the window shows so far beneath the current target: its own image (when it draws
  // into one), then each layer being drawn on the way here, back to front, with their
  // top-left corners in the window's pixels. Materials blur these.
  struct Backdrop {
    const QImage* image = nullptr;
    QPoint origin;
    // Whether a view has finished drawing into it: a layer still empty is passed over.
    bool drawnInto = false;
  };
  const std::vector<Backdrop>& backdrops() const { return backdrops_; }
  // Where the current target's top-left corner lies in the window's pixels.
  QPoint windowOrigin() const { return origin_; }

 private:
  QPainter* painter_;
  QRect target_;
  const std::vector<Ghost>* ghosts_ = nullptr;
  double opacity_ = 1;
  QPoint origin_;
  std::vector<Backdrop> backdrops_;
};

}  // namespace bramblet::ui
