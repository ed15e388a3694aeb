/*
 * Gives the UI tests an environment with the real assets and a way to read a pixel's alpha.
 */
#include "UiTesting.h"

#include "platform/core/Resources.h"
#include "platform/ui/AssetCatalog.h"

namespace bramblet::ui::testing {

Environment environment() {
  // Loaded on the first call and shared by later ones.
  static const auto catalog = AssetCatalog::load(Resources::main().folder("assets"));
  Environment env;
  env.assets = catalog;
  return env;
}

int alphaAt(const QImage& image, int x, int y) { return qAlpha(image.pixel(x, y)); }

}  // namespace bramblet::ui::testing
