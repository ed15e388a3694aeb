/*
 * Paints a list of fly poses on a canvas; an empty list paints nothing.
 */
#include "panel/pile/FlyCanvas.h"

#include "shell/flies/art/FlyArt.h"

namespace bramblet {

ui::View FlyCanvas::body() const {
  // The closure holds copies, so it can outlive this FlyCanvas, often a temporary.
  return ui::Canvas([poses = poses, origin = origin](QPainter& painter, const QSizeF&,
                                                     const ui::Environment&) {
           if (!poses.empty()) FlyArt::draw(poses, painter, FlyArt::ink(), origin);
         })
      .allowsHitTesting(false)
      .accessibilityHidden(true);
}

}  // namespace bramblet
