#pragma once

#include <QColor>
#include <QImage>

namespace bramblet::ui::Blur {

// A Gaussian blur of standard deviation `sigma` pixels (three box passes), in place.
void gaussian(QImage& image, double sigma);
// The shape of `image` (its alpha) filled with `color` and blurred: a drop shadow.
QImage shadow(const QImage& image, const QColor& color, double sigma);

}  // namespace bramblet::ui::Blur
