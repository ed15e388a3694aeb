#pragma once

#include <QColor>
#include <QImage>

namespace bramblet::ui::Blur {

// A Gaussian blur of standard deviation `sigma` pixels (three box passes), in place.
void gaussian(QImage& image, double sigma);
// The shape of `image` (its alpha) filled with `color` and blurred: a drop shadow.
QImage shadow(const QImage& image, const QColor& color, double sigma);
// The same shadow, kept from an earlier call when `image` has the same size and alpha and
// the colour and sigma match: views redraw unchanged shadows on every frame. Holds at most
// 16 MB, dropping the least recently used first.
QImage cachedShadow(const QImage& image, const QColor& color, double sigma);

}  // namespace bramblet::ui::Blur
