#pragma once

#include <QImage>
#include <filesystem>

#include "platform/ui/Environment.h"

namespace bramblet::ui::testing {

// The build tree's resources folder (fonts at its top, assets/ below).
std::filesystem::path resourcesFolder();
// An environment with the resources' asset catalogue.
Environment environment();
// Alpha of the pixel at (x, y), 0 ... 255.
int alphaAt(const QImage& image, int x, int y);

}  // namespace bramblet::ui::testing
