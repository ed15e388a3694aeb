#include "panel/pile/PileHeapView.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "panel/pile/FlyCanvas.h"
#include "platform/ui/Blur.h"
#include "platform/ui/Image.h"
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

// Ovals filled opaque and blurred into one shadow of `color`. The blurred picture is kept
// between frames (the flies redraw the heap), so an unchanged heap blurs only once.
void drawBlurredOvals(QPainter& painter, const QSizeF& size,
                      const std::vector<PileLayout::Oval>& ovals, const QColor& color,
                      double radius) {
  if (ovals.empty()) return;
  const double scale = std::sqrt(std::abs(painter.deviceTransform().determinant()));
  const QSize pixels(static_cast<int>(std::ceil(size.width() * scale)),
                     static_cast<int>(std::ceil(size.height() * scale)));
  if (pixels.isEmpty()) return;
  QImage shape(pixels, QImage::Format_ARGB32_Premultiplied);
  shape.fill(Qt::transparent);
  {
    QPainter shapePainter(&shape);
    shapePainter.setRenderHint(QPainter::Antialiasing);
    shapePainter.scale(scale, scale);
    shapePainter.setPen(Qt::NoPen);
    shapePainter.setBrush(Qt::black);
    for (const auto& oval : ovals) shapePainter.drawEllipse(QRectF(oval.x, oval.y, oval.w, oval.h));
  }
  painter.drawImage(QRectF(QPointF(0, 0), size),
                    ui::Blur::cachedShadow(shape, color, radius * scale));
}

}  // namespace

PileHeapView::PileHeapView(PileLayout layout, std::shared_ptr<const Placement> placement,
                           std::vector<FlyPose> fliesBehind, OnSelect onSelect)
    : layout_(std::move(layout)),
      placement_(placement ? std::move(placement) : std::make_shared<const Placement>()),
      fliesBehind_(std::move(fliesBehind)),
      onSelect_(std::move(onSelect)) {}

bool PileHeapView::slotComesFirst(std::size_t a, std::size_t b, const PileLayout& layout,
                                  double middleX) {
  const auto& first = layout.slots.at(a);
  const auto& second = layout.slots.at(b);
  if (layout.hasFiller()) return first.cy > second.cy;
  return std::abs(first.cx - middleX) < std::abs(second.cx - middleX);
}

PileHeapView::Placement PileHeapView::placement(const std::vector<TrashItem>& items,
                                                const PileLayout& layout) {
  std::vector<std::size_t> slots;
  for (std::size_t index = 0; index < layout.slots.size(); ++index) {
    if (!layout.slots[index].filler) slots.push_back(index);
  }
  const double middleX = layout.width / 2;
  std::stable_sort(slots.begin(), slots.end(), [&](std::size_t a, std::size_t b) {
    return slotComesFirst(a, b, layout, middleX);
  });

  // Sorted as pointers: a Trash of 50 000 items copies only the few that find a slot.
  std::vector<const TrashItem*> remaining(items.size());
  std::transform(items.begin(), items.end(), remaining.begin(),
                 [](const TrashItem& item) { return &item; });
  auto bytes = [](const TrashItem* item) { return item->bytes.value_or(0); };
  std::stable_sort(remaining.begin(), remaining.end(),
                   [&](const TrashItem* a, const TrashItem* b) { return bytes(a) > bytes(b); });

  Placement placed;
  for (const std::size_t index : slots) {
    if (remaining.empty()) break;
    const PileKind kind = layout.slots[index].kind;
    auto chosen = std::find_if(remaining.begin(), remaining.end(),
                               [kind](const TrashItem* item) { return item->kind == kind; });
    if (chosen == remaining.end()) chosen = remaining.begin();
    placed.emplace(index, **chosen);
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
  for (std::size_t index = 0; index < layout_.slots.size(); ++index) {
    layers.push_back(slotView(index));
  }
  return ui::ZStack(ui::Alignment::topLeading, std::move(layers));
}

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
  return ui::Canvas([main, contacts, noFiller](QPainter& painter, const QSizeF& size,
                                               const ui::Environment&) {
           QColor ground = QColor::fromRgb(31, 26, 20);
           ground.setAlphaF(noFiller ? mainShadowOpacityAlone : mainShadowOpacityWithFillers);
           drawBlurredOvals(painter, size, main, ground,
                            noFiller ? mainShadowRadiusAlone : mainShadowRadiusWithFillers);
           drawBlurredOvals(painter, size, contacts,
                            QColor::fromRgbF(0, 0, 0, contactShadowOpacity), contactShadowRadius);
         })
      .frame(layout_.width, layout_.height)
      .allowsHitTesting(false)
      .accessibilityHidden(true);
}

ui::View PileHeapView::slotView(std::size_t index) const {
  const auto& slot = layout_.slots[index];
  const auto held = placement_->find(index);
  const bool holdsItem = held != placement_->end();
  if ((!holdsItem && !slot.filler) || !(slot.size > 0)) return ui::EmptyView();
  const PileKind kind = holdsItem ? held->second.kind : slot.kind;
  ui::View picture =
      ui::Image(imageName(kind))
          .resizable()
          .frame(slot.size, slot.size)
          .rotationEffect(slot.rotation * M_PI / 180)
          .offset(slot.cx - slot.size / 2, slot.cy - slot.size / 2)
          .onTapGesture([onSelect = onSelect_, slot,
                         item = holdsItem ? std::optional(held->second) : std::nullopt] {
            select(onSelect, slot, item);
          });
  if (!holdsItem) return picture.accessibilityHidden(true);
  return picture.accessibilityElement(ui::AccessibilityChildren::ignore)
      .accessibilityLabel(held->second.name)
      .accessibilityAddTraits(ui::AccessibilityTrait::button);
}

void PileHeapView::select(const OnSelect& onSelect, const PileLayout::Slot& slot,
                          const std::optional<TrashItem>& item) {
  if (item && onSelect) onSelect(*item, {slot.cx, slot.cy - 0.35 * slot.size});
}

}  // namespace bramblet
