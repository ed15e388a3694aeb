#pragma once

#include <QSizeF>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

namespace bramblet {

// A rubber stamp on a receipt: spaced-out letters on white inside a 2-point frame, `size`
// before it is turned 8 degrees clockwise about its centre. Turning does not change the
// room it takes: the caller frames it to the turned bounding box.
ui::View Stamp(const std::string& text, QSizeF size, const ui::Color& ink, const ui::Color& border);

}  // namespace bramblet
