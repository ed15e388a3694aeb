#pragma once

#include <QImage>
#include <optional>
#include <string>
#include <string_view>

#include "shell/can/CanState.h"

namespace bramblet {

namespace ui {
class AssetCatalog;
}

// The menu-bar can of a state as a template image (only its alpha counts; the tray tints it)
// of 18 x 18 points, with the description a screen reader speaks for it.
struct CanImage {
  static constexpr double sidePoints = 18;

  QImage image;  // its device pixel ratio is the scale it was drawn at
  std::string description;

  // The catalogue's image of each state ("MenuCanFull" for full).
  static std::string_view assetName(CanState state);
  static std::string_view spokenDescription(CanState state);

  // The state's picture, with the "something new" dot cut into its top-right corner when asked;
  // absent when the catalogue has no such image.
  static std::optional<CanImage> make(CanState state, bool dot, const ui::AssetCatalog& assets,
                                      double scale);
};

}  // namespace bramblet
