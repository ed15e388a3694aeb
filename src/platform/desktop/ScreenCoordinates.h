#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>

#include "platform/desktop/ScreenGeometry.h"

namespace bramblet::ScreenCoordinates {

// The one conversion between the y-up screen coordinates and Qt's virtual-desktop coordinates
// (origin top-left, y down). The y-up origin is the bottom-left corner of the primary screen,
// whose Qt geometry is passed in.
QRectF toQt(const ScreenRect& rect, const QRect& primaryScreen);
ScreenRect fromQt(const QRectF& rect, const QRect& primaryScreen);
QPointF toQt(ScreenPoint point, const QRect& primaryScreen);
ScreenPoint fromQt(QPointF point, const QRect& primaryScreen);

// The same conversions against the running application's primary screen (an empty
// geometry when there is none).
QRect primaryScreenGeometry();
QRectF toQt(const ScreenRect& rect);
ScreenRect fromQt(const QRectF& rect);
QPointF toQt(ScreenPoint point);
ScreenPoint fromQt(QPointF point);

}  // namespace bramblet::ScreenCoordinates
