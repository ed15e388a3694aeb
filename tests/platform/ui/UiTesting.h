#pragma once

#include <QImage>

#include "platform/ui/Environment.h"

namespace bramblet::ui::testing {

// An environment with the asset catalogue of the program's resources (the build tree's).
Environment environment();
// Alpha of the pixel at (x, y), 0 ... 255.
int alphaAt(const QImage& image, int x, int y);

}  // namespace bramblet::ui::testing
