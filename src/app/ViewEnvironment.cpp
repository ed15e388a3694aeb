#include "app/ViewEnvironment.h"

#include "platform/desktop/Appearance.h"
#include "platform/desktop/DesktopReduceMotion.h"

namespace bramblet {

ui::Environment viewEnvironment(std::shared_ptr<const ui::AssetCatalog> assets) {
  ui::Environment environment;
  environment.assets = std::move(assets);
  environment.colorScheme =
      currentAppearance() == Appearance::dark ? ui::ColorScheme::dark : ui::ColorScheme::light;
  environment.reduceMotion = DesktopReduceMotion().isOn();
  return environment;
}

}  // namespace bramblet
