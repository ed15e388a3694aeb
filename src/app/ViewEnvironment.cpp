#include "app/ViewEnvironment.h"

#include "platform/desktop/ViewColorScheme.h"

namespace bramblet {

ui::Environment viewEnvironment(std::shared_ptr<const ui::AssetCatalog> assets,
                                const ColorSchemePortal* portal,
                                const ReduceMotionSetting& reduceMotion) {
  ui::Environment environment;
  environment.assets = std::move(assets);
  environment.colorScheme = viewColorScheme(portal ? portal->scheme() : std::nullopt);
  environment.reduceMotion = reduceMotion.isOn();
  return environment;
}

}  // namespace bramblet
