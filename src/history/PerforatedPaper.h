#pragma once

#include "platform/ui/Shape.h"

namespace bramblet::PerforatedPaper {

// The outline of a till receipt: top corners rounded by `cornerRadius`, and a bottom edge torn
// along a row of half-oval bites `biteHeight` deep, one every 12 points.
QPainterPath path(const QRectF& rect, double biteHeight, double cornerRadius);
ui::Shape shape(double biteHeight, double cornerRadius);

}  // namespace bramblet::PerforatedPaper
