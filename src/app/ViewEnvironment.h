#pragma once

#include <memory>

#include "platform/desktop/ColorSchemePortal.h"
#include "platform/desktop/ReduceMotionSetting.h"
#include "platform/ui/AssetCatalog.h"
#include "platform/ui/Environment.h"

namespace bramblet {

// What the application's windows draw their views with: the assets, and the desktop's light
// or dark look (the portal's preference once it has answered) and reduce-motion setting as
// they are at this moment. No portal: the palette's look.
ui::Environment viewEnvironment(std::shared_ptr<const ui::AssetCatalog> assets,
                                const ColorSchemePortal* portal,
                                const ReduceMotionSetting& reduceMotion);

}  // namespace bramblet
