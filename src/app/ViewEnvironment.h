#pragma once

#include <memory>

#include "platform/ui/AssetCatalog.h"
#include "platform/ui/Environment.h"

namespace bramblet {

// What the application's windows draw their views with: the assets, and the desktop's light
// or dark look and reduce-motion setting as they are at this moment.
ui::Environment viewEnvironment(std::shared_ptr<const ui::AssetCatalog> assets);

}  // namespace bramblet
