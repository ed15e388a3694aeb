#include "platform/ui/Image.h"

#include <QPainterPath>
#include <cmath>

#include "platform/ui/AssetCatalog.h"
#include "platform/ui/ImageNode.h"
#include "platform/ui/Renderer.h"

namespace bramblet::ui {
namespace {

NodePtr makeNode(const std::string& name, bool symbol, bool resizable, ImageRenderingMode mode) {
  if (symbol) return std::make_shared<SymbolNode>(name);
  return std::make_shared<ImageNode>(name, resizable, mode);
}

}  // namespace

Image::Image(std::string name)
    : Image(std::move(name), false, false, ImageRenderingMode::original) {}

Image::Image(std::string name, bool symbol, bool resizable, ImageRenderingMode mode)
    : View(makeNode(name, symbol, resizable, mode)),
      name_(std::move(name)),
      symbol_(symbol),
      resizable_(resizable),
      mode_(mode) {}

Image Image::system(std::string symbol) {
  return Image(std::move(symbol), true, false, ImageRenderingMode::template_);
}

Image Image::resizable() const { return Image(name_, symbol_, true, mode_); }

Image Image::renderingMode(ImageRenderingMode mode) const {
  return Image(name_, symbol_, resizable_, mode);
}

QSizeF ImageNode::measure(const ProposedSize& proposal, const EnvironmentPtr& env,
                          const LayoutContext&) const {
  auto own = env->assets ? env->assets->imageSize(name_) : std::nullopt;
  QSizeF natural = own.value_or(QSizeF(0, 0));
  if (!resizable_) return natural;
  return {proposal.width.value_or(natural.width()), proposal.height.value_or(natural.height())};
}

void ImageNode::draw(Renderer& renderer, const Placed& self) const {
  const Environment& env = *self.env;
  if (!env.assets || self.frame.isEmpty()) return;
  QPainter& painter = renderer.painter();
  const QTransform& transform = painter.worldTransform();
  // Upright and not mirrored, the image is rendered at its size on the device and its
  // pixels put down without resampling; otherwise the transform draws it.
  bool direct =
      transform.type() <= QTransform::TxScale && transform.m11() > 0 && transform.m22() > 0;
  QRectF device = transform.mapRect(self.frame);
  QSizeF size = direct ? device.size() : self.frame.size() * renderer.deviceScale();
  QSize pixels(int(std::ceil(size.width() - 0.01)), int(std::ceil(size.height() - 0.01)));
  std::optional<QColor> tint;
  if (mode_ == ImageRenderingMode::template_) tint = env.foreground.resolve(env);
  QImage image = env.assets->render(name_, pixels, tint);
  if (image.isNull()) return;
  painter.setOpacity(renderer.opacity());
  if (direct) {
    painter.save();
    painter.resetTransform();
    painter.drawImage(QPointF(std::round(device.x()), std::round(device.y())), image);
    painter.restore();
  } else {
    painter.drawImage(self.frame, image);
  }
}

namespace {

// The symbol's box relative to the font size, and its stroke by weight.
constexpr double kChevronWidth = 0.9;
constexpr double kChevronHeight = 0.52;

}  // namespace

QSizeF SymbolNode::measure(const ProposedSize&, const EnvironmentPtr& env,
                           const LayoutContext&) const {
  if (symbol_ != "chevron.down") return {0, 0};
  double size = env->font.size();
  return {size * kChevronWidth, size * kChevronHeight};
}

void SymbolNode::draw(Renderer& renderer, const Placed& self) const {
  if (symbol_ != "chevron.down") return;
  const Environment& env = *self.env;
  const QFont& font = env.font.qfont();
  double line = env.font.size() * (font.weight() >= QFont::Bold ? 0.17 : 0.11);
  QRectF box = self.frame.adjusted(line / 2, line / 2, -line / 2, -line / 2);
  QPainterPath path;
  path.moveTo(box.left(), box.top());
  path.lineTo(box.center().x(), box.bottom());
  path.lineTo(box.right(), box.top());
  QPen pen(env.foreground.resolve(env), line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  QPainter& painter = renderer.painter();
  painter.setOpacity(renderer.opacity());
  painter.strokePath(path, pen);
}

}  // namespace bramblet::ui
