#include "platform/ui/AssetCatalog.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QSvgRenderer>

#include "platform/ui/Surface.h"

namespace bramblet::ui {
namespace {

std::optional<QColor> parseHex(const QString& text) {
  QString hex = text.trimmed();
  if (!hex.startsWith('#') || (hex.size() != 7 && hex.size() != 9)) return std::nullopt;
  bool ok = false;
  uint value = hex.mid(1).toUInt(&ok, 16);
  if (!ok) return std::nullopt;
  if (hex.size() == 7) return QColor((value >> 16) & 255, (value >> 8) & 255, value & 255);
  return QColor((value >> 24) & 255, (value >> 16) & 255, (value >> 8) & 255, value & 255);
}

constexpr std::size_t kRenderCacheLimit = 256;

}  // namespace

AssetCatalog::AssetCatalog() = default;
AssetCatalog::~AssetCatalog() = default;

std::shared_ptr<const AssetCatalog> AssetCatalog::load(const std::filesystem::path& folder) {
  auto catalog = std::make_shared<AssetCatalog>();
  catalog->images_ = folder / "images";
  QFile file(QString::fromStdString((folder / "colors.json").string()));
  if (!file.open(QIODevice::ReadOnly)) return catalog;
  QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
  for (auto it = root.begin(); it != root.end(); ++it) {
    std::optional<QColor> light, dark;
    if (it.value().isString()) {
      light = dark = parseHex(it.value().toString());
    } else {
      QJsonObject pair = it.value().toObject();
      light = parseHex(pair.value("light").toString());
      dark = pair.contains("dark") ? parseHex(pair.value("dark").toString()) : light;
    }
    if (light && dark) catalog->colors_[it.key().toStdString()] = Pair{*light, *dark};
  }
  return catalog;
}

std::optional<QColor> AssetCatalog::color(const std::string& name, ColorScheme scheme) const {
  auto found = colors_.find(name);
  if (found == colors_.end()) return std::nullopt;
  return scheme == ColorScheme::dark ? found->second.dark : found->second.light;
}

QSvgRenderer* AssetCatalog::renderer(const std::string& name) const {
  auto found = renderers_.find(name);
  if (found != renderers_.end()) return found->second.get();
  // Names are looked up inside the images folder only.
  std::unique_ptr<QSvgRenderer> loaded;
  if (!name.empty() && name.find('/') == std::string::npos &&
      name.find("..") == std::string::npos) {
    auto path = images_ / (name + ".svg");
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
      loaded = std::make_unique<QSvgRenderer>(QString::fromStdString(path.string()));
      if (!loaded->isValid()) loaded.reset();
    }
  }
  return renderers_.emplace(name, std::move(loaded)).first->second.get();
}

bool AssetCatalog::hasImage(const std::string& name) const { return renderer(name) != nullptr; }

std::optional<QSizeF> AssetCatalog::imageSize(const std::string& name) const {
  QSvgRenderer* svg = renderer(name);
  if (svg == nullptr) return std::nullopt;
  QSizeF size = svg->viewBoxF().size();
  if (size.isEmpty()) size = svg->defaultSize();
  return size;
}

QImage AssetCatalog::render(const std::string& name, const QSize& pixels,
                            const std::optional<QColor>& tint) const {
  QSvgRenderer* svg = renderer(name);
  if (svg == nullptr || pixels.isEmpty()) return {};
  std::string key = name + '|' + std::to_string(pixels.width()) + 'x' +
                    std::to_string(pixels.height()) + '|' +
                    (tint ? std::to_string(tint->rgba()) : std::string("-"));
  if (auto found = rendered_.find(key); found != rendered_.end()) return found->second;
  QImage image = Surface::make(pixels);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    if (tint) {
      painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
      painter.fillRect(image.rect(), *tint);
    }
  }
  if (rendered_.size() >= kRenderCacheLimit) rendered_.clear();
  rendered_.emplace(key, image);
  return image;
}

}  // namespace bramblet::ui
