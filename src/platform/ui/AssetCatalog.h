#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"

class QSvgRenderer;

namespace bramblet::ui {

// The application's named colours and images: assets/colors.json (name -> {"light", "dark"}
// as "#RRGGBB" or "#RRGGBBAA", or one value for both) and assets/images/NAME.svg.
// A name it does not hold is absent; nothing throws.
class AssetCatalog {
 public:
  AssetCatalog();
  ~AssetCatalog();
  // Reads the catalogue under `assetsFolder`; a missing or malformed colors.json gives no colours.
  static std::shared_ptr<const AssetCatalog> load(const std::filesystem::path& assetsFolder);

  std::optional<QColor> color(const std::string& name, ColorScheme scheme) const;
  bool hasImage(const std::string& name) const;
  // The image's own size in points (its SVG size), absent for an unknown name.
  std::optional<QSizeF> imageSize(const std::string& name) const;
  // The image drawn at `pixels`; tinted (every opaque pixel in `tint`) when given. Cached.
  QImage render(const std::string& name, const QSize& pixels,
                const std::optional<QColor>& tint) const;

 private:
  QSvgRenderer* renderer(const std::string& name) const;

  struct Pair {
    QColor light;
    QColor dark;
  };
  std::map<std::string, Pair> colors_;
  std::filesystem::path images_;
  mutable std::map<std::string, std::unique_ptr<QSvgRenderer>> renderers_;
  mutable std::map<std::string, QImage> rendered_;
};

}  // namespace bramblet::ui
