#pragma once

#include <QImage>
#include <QRect>

namespace bramblet::ui {

class Renderer;

// What a material shows: the pixels already drawn beneath a rectangle of the window (its own
// image with every layer on the way there composited over it), blurred at a quarter of the
// resolution and scaled back up. A blur is reused while the pixels beneath stay the same.
namespace Backdrop {

struct Blurred {
  QImage image;   // at the target's resolution, covering at least the rectangle shown
  QPoint origin;  // its top-left corner in the renderer's current target, in device pixels
};

// The backdrop of `shown`, mixing in what lies within `sampled` (both rectangles of the
// renderer's current target, in device pixels; `sigma` too). Empty when there is nothing
// beneath to sample.
Blurred blurred(const Renderer& renderer, const QRect& shown, const QRect& sampled, double sigma);

}  // namespace Backdrop
}  // namespace bramblet::ui
