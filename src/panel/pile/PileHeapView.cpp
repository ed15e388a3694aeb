/*
 * Draws the pile as a stack of turned pictures over blurred shadows, and decides which items get a
 * slot. `placement` matches items to slots beforehand; the view is then built from that result,
 * with `heap` layering shadows, flies and slots. Painting goes through two small caches of
 * finished images, keyed by their exact inputs, because the flies cause frequent redraws while the
 * heap stays the same. A tap on a picture that holds an item ends in `select`.
 */
#include "panel/pile/PileHeapView.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "panel/pile/FlyCanvas.h"
#include "platform/ui/AssetCatalog.h"
#include "platform/ui/Blur.h"
#include "platform/ui/Shape.h"

namespace bramblet {

namespace {

// The main shadow is softer and darker under a heap that carries fillers (always full).
constexpr double mainShadowOpacityAlone = 0.2;
constexpr double mainShadowOpacityWithFillers = 0.34;
constexpr double mainShadowRadiusAlone = 3.5;
constexpr double mainShadowRadiusWithFillers = 5;
constexpr double contactShadowOpacity = 0.32;
constexpr double contactShadowRadius = 1.5;

bool hasSize(const PileLayout::Oval& oval) { return oval.w > 0 && oval.h > 0; }

// An image made at the device's resolution, put down at the painter's origin without
// resampling when the painter only scales (on whole device pixels), else through it.
void drawPixelForPixel(QPainter& painter, const QImage& image, double scale) {
  const QTransform device = painter.deviceTransform();
  if (device.type() <= QTransform::TxScale && device.m11() > 0 && device.m22() > 0) {
    // The origin is rounded to whole pixels: (10.4, 20.6) becomes (10, 21).
    const QPointF at = device.map(QPointF(0, 0));
    painter.save();
    painter.resetTransform();
    painter.drawImage(QPointF(std::round(at.x()), std::round(at.y())), image);
    painter.restore();
  } else {
    // Dividing by the scale turns pixels back into points: 80 pixels at scale 2 cover 40 points.
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(image.size()) / scale), image);
  }
}

// The first four fields are the key of a cache entry, the last two its result; `origin` is where
// the image's top-left corner belongs.
struct BlurredOvals {
  std::vector<PileLayout::Oval> ovals;
  QRgb color;
  double radius;
  double scale;
  QImage image;
  QPointF origin;  // in points
};

// Ovals filled in `color` and blurred, at the device's resolution, on an image just large
// enough for them and their blur. The heap is drawn again at every frame of the flies while
// its shadows stay the same: the last few are kept.
const BlurredOvals& blurredOvals(const std::vector<PileLayout::Oval>& ovals, const QColor& color,
                                 double radius, double scale) {
  // Shared by all calls and without a lock, so painting has to stay on one thread.
  static std::vector<BlurredOvals> kept;
  for (const auto& entry : kept) {
    if (entry.ovals == ovals && entry.color == color.rgba() && entry.radius == radius &&
        entry.scale == scale) {
      return entry;
    }
  }
  // A null rectangle united with the first oval gives just that oval, so (0, 0) is not drawn into
  // the bounds. `ovals` must not be empty; drawBlurredOvals sees to that.
  QRectF bounds;
  for (const auto& oval : ovals) bounds |= QRectF(oval.x, oval.y, oval.w, oval.h);
  // Room for the blur to fade out: a radius of 1.5 gives 5.5 points on each side.
  const double margin = 3 * radius + 1;
  const QPointF origin(std::floor(bounds.x() - margin), std::floor(bounds.y() - margin));
  // For an oval from x = 10 to 110, radius 1.5 and scale 2, the origin is floor(4.5) = 4 and the
  // width (110 + 5.5 - 4) * 2 = 223 pixels.
  const QSize pixels(static_cast<int>(std::ceil((bounds.right() + margin - origin.x()) * scale)),
                     static_cast<int>(std::ceil((bounds.bottom() + margin - origin.y()) * scale)));
  QImage shape(pixels, QImage::Format_ARGB32_Premultiplied);
  shape.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image is read for the blur.
    QPainter shapePainter(&shape);
    shapePainter.setRenderHint(QPainter::Antialiasing);
    shapePainter.scale(scale, scale);
    shapePainter.translate(-origin);
    shapePainter.setPen(Qt::NoPen);
    // Only the shape matters here: the real colour goes to the blur, along with the radius in
    // pixels.
    shapePainter.setBrush(Qt::black);
    for (const auto& oval : ovals) shapePainter.drawEllipse(QRectF(oval.x, oval.y, oval.w, oval.h));
  }
  constexpr std::size_t keptAtMost = 6;
  // Drops the entry made first, even if it was used lately. Erasing and adding move entries, so a
  // returned reference holds only until the next call that misses.
  if (kept.size() == keptAtMost) kept.erase(kept.begin());
  kept.push_back(
      {ovals, color.rgba(), radius, scale, ui::Blur::shadow(shape, color, radius * scale), origin});
  return kept.back();
}

void drawBlurredOvals(QPainter& painter, const std::vector<PileLayout::Oval>& ovals,
                      const QColor& color, double radius) {
  if (ovals.empty()) return;
  // The root of the determinant is the scale whatever the rotation: a doubling has determinant 4
  // and gives 2. The test below also stops a NaN.
  const double scale = std::sqrt(std::abs(painter.deviceTransform().determinant()));
  if (!(scale > 0)) return;
  const BlurredOvals& blurred = blurredOvals(ovals, color, radius, scale);
  painter.save();
  painter.translate(blurred.origin);
  drawPixelForPixel(painter, blurred.image, scale);
  painter.restore();
}

struct TurnedPicture {
  std::string name;
  double size;
  double degrees;
  double scale;
  QImage image;
};

// The side of the upright box a square picture needs when turned.
double turnedExtent(double size, double degrees) {
  // A side of 40 needs 40 at 0 or 90 degrees and about 56.6 at 45; the sign of the turn makes no
  // difference.
  const double radians = degrees * M_PI / 180;
  return size * (std::abs(std::cos(radians)) + std::abs(std::sin(radians)));
}

// A picture rendered once at its size, turn and resolution. Turning a picture as it is drawn
// resamples it on every frame of the flies (and Qt spreads that over threads for each one),
// which costs the heap more than everything else together.
const QImage& turnedPicture(const ui::AssetCatalog& assets, const std::string& name, double size,
                            double degrees, double scale) {
  // Like the shadows' cache, shared without a lock.
  static std::vector<TurnedPicture> kept;
  for (const auto& entry : kept) {
    if (entry.name == name && entry.size == size && entry.degrees == degrees &&
        entry.scale == scale) {
      return entry.image;
    }
  }
  // A side of 40 at 45 degrees and scale 2 needs 113.1 pixels, rounded up to 114 so that no corner
  // is cut.
  const int side = static_cast<int>(std::ceil(turnedExtent(size, degrees) * scale));
  QImage turned(side, side, QImage::Format_ARGB32_Premultiplied);
  turned.fill(Qt::transparent);
  // Rendered at twice the resolution and brought down while turning, so edges stay crisp.
  const int sharp = static_cast<int>(std::ceil(size * scale * 2));
  const QImage upright = assets.render(name, {sharp, sharp}, std::nullopt);
  // If nothing could be rendered, the image stays transparent and is kept as such.
  if (!upright.isNull()) {
    QPainter painter(&turned);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // With the origin at the image's centre, the picture turns about its own middle and stays
    // inside the box.
    painter.translate(side / 2.0, side / 2.0);
    painter.rotate(degrees);
    const double drawn = size * scale;
    painter.drawImage(QRectF(-drawn / 2, -drawn / 2, drawn, drawn), upright);
  }
  // Three compositions of at most a few dozen pictures each, at one or two resolutions.
  constexpr std::size_t keptAtMost = 256;
  // The oldest entry goes first, and here too a returned reference holds only until the next
  // picture is added.
  if (kept.size() == keptAtMost) kept.erase(kept.begin());
  kept.push_back({name, size, degrees, scale, std::move(turned)});
  return kept.back().image;
}

// A square picture turned about its centre, in an upright frame of its turned extent.
ui::View turnedPictureView(const std::string& name, double size, double degrees) {
  const double extent = turnedExtent(size, degrees);
  // Clicks count only within the turned square, not in the empty corners of its upright frame. The
  // transform applies its last step first: the square is turned about its centre, then moved to
  // the middle of the frame.
  const auto square = ui::Shape::custom([size, degrees](const QRectF& frame) {
    QPainterPath path;
    path.addRect(QRectF(-size / 2, -size / 2, size, size));
    QTransform turn;
    turn.translate(frame.center().x(), frame.center().y());
    turn.rotate(degrees);
    return turn.map(path);
  });
  return ui::Canvas(
             [name, size, degrees](QPainter& painter, const QSizeF&, const ui::Environment& env) {
               if (!env.assets) return;
               const QTransform device = painter.deviceTransform();
               const double scale = std::sqrt(std::abs(device.determinant()));
               drawPixelForPixel(painter, turnedPicture(*env.assets, name, size, degrees, scale),
                                 scale);
             })
      .allowsHitTesting(false)
      .frame(extent, extent)
      .contentShape(square);
}

}  // namespace

// A null placement becomes an empty one, so the other methods can dereference `placement_` without
// a check.
PileHeapView::PileHeapView(PileLayout layout, std::shared_ptr<const Placement> placement,
                           std::vector<FlyPose> fliesBehind, OnSelect onSelect)
    : layout_(std::move(layout)),
      placement_(placement ? std::move(placement) : std::make_shared<const Placement>()),
      fliesBehind_(std::move(fliesBehind)),
      onSelect_(std::move(onSelect)) {}

// With fillers in the layout, lower slots (larger `cy`) come first; without them, those nearest
// the middle do: in a width of 200, a `cx` of 90 comes before 130. Both indices must be valid, or
// `at` throws.
bool PileHeapView::slotComesFirst(std::size_t a, std::size_t b, const PileLayout& layout,
                                  double middleX) {
  const auto& first = layout.slots.at(a);
  const auto& second = layout.slots.at(b);
  if (layout.hasFiller()) return first.cy > second.cy;
  return std::abs(first.cx - middleX) < std::abs(second.cx - middleX);
}

// Fills the slots greedily: each takes the largest remaining item of its own kind or, failing
// that, the largest of any kind. With slots wanting kinds A, B, B and items A of 10 bytes, B of 30
// and A of 20, they receive A 20, B 30 and A 10. Filler slots are left out.
PileHeapView::Placement PileHeapView::placement(const std::vector<TrashItem>& items,
                                                const PileLayout& layout) {
  std::vector<std::size_t> slots;
  for (std::size_t index = 0; index < layout.slots.size(); ++index) {
    if (!layout.slots[index].filler) slots.push_back(index);
  }
  const double middleX = layout.width / 2;
  // Stable, so slots that tie keep the layout's order and the same input gives the same pile.
  std::stable_sort(slots.begin(), slots.end(), [&](std::size_t a, std::size_t b) {
    return slotComesFirst(a, b, layout, middleX);
  });

  // Sorted as pointers: a Trash of 50 000 items copies only the few that find a slot.
  std::vector<const TrashItem*> remaining(items.size());
  std::transform(items.begin(), items.end(), remaining.begin(),
                 [](const TrashItem& item) { return &item; });
  // An item of unknown size counts as 0 bytes and sorts among the last.
  auto bytes = [](const TrashItem* item) { return item->bytes.value_or(0); };
  std::stable_sort(remaining.begin(), remaining.end(),
                   [&](const TrashItem* a, const TrashItem* b) { return bytes(a) > bytes(b); });

  Placement placed;
  for (const std::size_t index : slots) {
    // Slots left over when the items run out get no entry, which `slotView` reads as empty.
    if (remaining.empty()) break;
    const PileKind kind = layout.slots[index].kind;
    auto chosen = std::find_if(remaining.begin(), remaining.end(),
                               [kind](const TrashItem* item) { return item->kind == kind; });
    if (chosen == remaining.end()) chosen = remaining.begin();
    placed.emplace(index, **chosen);
    // Each item is used once; erasing keeps the rest in order of size, so the first match is still
    // the largest.
    remaining.erase(chosen);
  }
  return placed;
}

ui::View PileHeapView::body() const {
  return ui::ZStack(ui::Alignment::topLeading, {heap()})
      .frame(layout_.width, layout_.height, ui::Alignment::topLeading);
}

ui::View PileHeapView::heap() const {
  std::vector<ui::View> layers{shadows()};
  if (!fliesBehind_.empty()) {
    layers.push_back(FlyCanvas{fliesBehind_, {0, 0}}.body().frame(layout_.width, layout_.height));
  }
  // Slots are stacked in the layout's order, later ones in front, whatever order `placement`
  // filled them in.
  for (std::size_t index = 0; index < layout_.slots.size(); ++index) {
    layers.push_back(slotView(index));
  }
  return ui::ZStack(ui::Alignment::topLeading, std::move(layers));
}

// The layout works out the shadows from the occupied slots, so an empty slot can be left out of
// them. Ovals without a size are dropped before the canvas captures its copies.
ui::View PileHeapView::shadows() const {
  std::set<std::size_t> occupied;
  for (const auto& [index, item] : *placement_) occupied.insert(index);
  const auto shadows = layout_.shadows(occupied);
  const bool noFiller = !layout_.hasFiller();
  std::vector<PileLayout::Oval> main;
  if (shadows.main && hasSize(*shadows.main)) main.push_back(*shadows.main);
  std::vector<PileLayout::Oval> contacts;
  std::copy_if(shadows.contacts.begin(), shadows.contacts.end(), std::back_inserter(contacts),
               hasSize);
  return ui::Canvas(
             [main, contacts, noFiller](QPainter& painter, const QSizeF&, const ui::Environment&) {
               QColor ground = QColor::fromRgb(31, 26, 20);
               ground.setAlphaF(noFiller ? mainShadowOpacityAlone : mainShadowOpacityWithFillers);
               drawBlurredOvals(painter, main, ground,
                                noFiller ? mainShadowRadiusAlone : mainShadowRadiusWithFillers);
               // Drawn after the main shadow, so the contact shadows darken it where they overlap.
               drawBlurredOvals(painter, contacts, QColor::fromRgbF(0, 0, 0, contactShadowOpacity),
                                contactShadowRadius);
             })
      .frame(layout_.width, layout_.height)
      .allowsHitTesting(false)
      .accessibilityHidden(true);
}

ui::View PileHeapView::slotView(std::size_t index) const {
  const auto& slot = layout_.slots[index];
  const auto held = placement_->find(index);
  const bool holdsItem = held != placement_->end();
  // An empty slot shows nothing unless it is a filler, which shows the slot's own kind; a size of
  // zero, below zero or NaN shows nothing either.
  if ((!holdsItem && !slot.filler) || !(slot.size > 0)) return ui::EmptyView();
  const PileKind kind = holdsItem ? held->second.kind : slot.kind;
  const double extent = turnedExtent(slot.size, slot.rotation);
  ui::View picture =
      turnedPictureView(imageName(kind), slot.size, slot.rotation)
          .offset(slot.cx - extent / 2, slot.cy - extent / 2)
          .onTapGesture([onSelect = onSelect_, slot,
                         item = holdsItem ? std::optional(held->second) : std::nullopt] {
            select(onSelect, slot, item);
          });
  // A filler stands for no item, so screen readers skip it, and a tap on it passes no item and
  // does nothing.
  if (!holdsItem) return picture.accessibilityHidden(true);
  return picture.accessibilityElement(ui::AccessibilityChildren::ignore)
      .accessibilityLabel(held->second.name)
      .accessibilityAddTraits(ui::AccessibilityTrait::button);
}

void PileHeapView::select(const OnSelect& onSelect, const PileLayout::Slot& slot,
                          const std::optional<TrashItem>& item) {
  // The point handed over lies above the picture's centre, in the layout's coordinates: `cy` 100
  // and size 40 give 100 - 14 = 86. An empty callback is skipped.
  if (item && onSelect) onSelect(*item, {slot.cx, slot.cy - 0.35 * slot.size});
}

}  // namespace bramblet
