#include "UiTesting.h"

#include "platform/ui/AssetCatalog.h"

namespace bramblet::ui::testing {

std::filesystem::path resourcesFolder() { return BRAMBLET_RESOURCES_DIR; }

Environment environment() {
  static const auto catalog = AssetCatalog::load(resourcesFolder() / "assets");
  Environment env;
  env.assets = catalog;
  return env;
}

int alphaAt(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)); }

}  // namespace bramblet::ui::testing
