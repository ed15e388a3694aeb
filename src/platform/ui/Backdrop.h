#pragma once

#include <QImage>
#include <QRect>

namespace bramblet::ui {

class Renderer;

// What a material shows: the pixels already drawn beneath a rectangle of the window (its own
// image with every layer on the way there composited over it), blurred at a quarter of the
// resolution and scaled back up. A blur is reused while the pixels beneath stay the same.
namespace Backdrop {

// The blur of what lies beneath a rectangle, kept at the resolution it was blurred at and
// scaled back up (smoothly) as it is drawn.
class Blurred {
 public:
  bool isNull() const { return bordered_.isNull(); }
  // Where it lies in the renderer's current target, in device pixels: at least the
  // rectangle shown.
  QRect rect() const;
  // Its pixels at the target's resolution, covering rect(), to draw through Qt.
  QImage image() const;
  // Draws it over `target` (premultiplied) where `coverage` (one byte a pixel, its top-left
  // corner at `at` in the target's pixels, lying inside both rect() and the target) covers
  // it, at `opacity`: a large fill without Qt's thread pool, and without the image.
  void drawOver(QImage& target, const QImage& coverage, QPoint at, double opacity) const;

 private:
  class Rows;
  friend Blurred blurred(const Renderer&, const QRect&, const QRect&, double);

  QImage bordered_;  // the blurred blocks and a border around them
  QRect blocks_;     // those shown, in its grid without the border
  QPoint origin_;    // the top-left corner of rect()
};

// The backdrop of `shown`, mixing in what lies within `sampled` (both rectangles of the
// renderer's current target, in device pixels; `sigma` too). Empty when there is nothing
// beneath to sample.
Blurred blurred(const Renderer& renderer, const QRect& shown, const QRect& sampled, double sigma);

}  // namespace Backdrop
}  // namespace bramblet::ui
