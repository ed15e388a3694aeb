#pragma once

#include <QImage>
#include <QSize>

namespace bramblet::ui {

// Views measure and draw on 72-dpi images so that a point is one logical pixel whatever
// the screen reports; windows blit such an image.
namespace Surface {

QImage make(const QSize& pixels);
const QImage& measuringDevice();

}  // namespace Surface
}  // namespace bramblet::ui
