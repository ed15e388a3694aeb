#include "platform/ui/MaterialNode.h"

#include <QPainter>

#include "platform/ui/Backdrop.h"
#include "platform/ui/Blend.h"
#include "platform/ui/Coverage.h"
#include "platform/ui/Renderer.h"

namespace bramblet::ui {

double materialBlurRadius(Material material) {
  switch (material) {
    case Material::regular:
      return 30;
    case Material::popover:
      return 40;  // pop-overs float higher: what lies beneath reads less
  }
  return 30;
}

void MaterialNode::draw(Renderer& renderer, const Placed& self) const {
  QPainter& painter = renderer.painter();
  const QPainterPath path = shapePath(*shape_, self.frame);
  const QRectF visible = renderer.visibleBounds();
  const QRectF shown = path.boundingRect() & visible;
  if (shown.isEmpty()) return;
  // Points: the blur mixes in what lies up to one standard deviation beyond the shape.
  const double sigma = materialBlurRadius(material_) / 2;
  const QRectF sampled = shown.adjusted(-sigma, -sigma, sigma, sigma) & visible;
  const QTransform& world = painter.worldTransform();
  const Backdrop::Blurred backdrop =
      Backdrop::blurred(renderer, world.mapRect(shown).toAlignedRect(),
                        world.mapRect(sampled).toAlignedRect(), sigma * renderer.deviceScale());
  if (backdrop.isNull()) return;
  if (QImage* target = Blend::directTarget(painter)) {
    const QPainterPath onDevice = world.map(path);
    const QRect covered =
        onDevice.boundingRect().toAlignedRect() & target->rect() & backdrop.rect();
    if (covered.isEmpty()) return;
    backdrop.drawOver(*target, Coverage::of(onDevice, covered), covered.topLeft(),
                      renderer.opacity());
    return;
  }
  QBrush brush(backdrop.image());
  // The image sits on the target's pixels: undo the painter's transform, so that Qt copies
  // the pixels instead of sampling them.
  brush.setTransform(QTransform::fromTranslate(backdrop.rect().x(), backdrop.rect().y()) *
                     world.inverted());
  painter.save();
  painter.setOpacity(renderer.opacity());
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.fillPath(path, brush);
  painter.restore();
}

}  // namespace bramblet::ui
