#pragma once

#include "platform/ui/Shape.h"

namespace bramblet::PerforatedPaper {

// The outline of a till receipt: rounded top corners, and a bottom edge torn along a row of
// half-oval bites `biteHeight` deep, one every 12 points.
QPainterPath path(const QRectF& rect, double biteHeight);
ui::Shape shape(double biteHeight);

}  // namespace bramblet::PerforatedPaper
