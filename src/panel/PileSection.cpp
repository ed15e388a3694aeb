/*
 * Builds the pile tab: an optional banner, the card with the heap of items, the figures under it
 * and a hint for a small pile. The constructor takes the banner, density and layout from the panel
 * once, and the card's size, the flies and the click positions follow from them. Slots, flies and
 * clicks use the composition's coordinates, which compositionTop() ties to the panel's. A clock
 * passes the time to pileCard(), which splits the flies into those behind the heap and those in
 * front. A click goes back to the panel as its selection.
 */
#include "panel/PileSection.h"

#include <cmath>

#include "panel/controls/Typography.h"
#include "panel/pile/FlyCanvas.h"
#include "panel/pile/PileFlyClock.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"
#include "shell/flies/FlySwarm.h"

namespace bramblet {

namespace {

// The same size as in PanelViewLayout.cpp. The flies' bounds and the front canvas cover the whole
// panel, so a difference would shift or cut their flight.
constexpr double panelWidth = 360;
constexpr double panelHeight = 480;
constexpr double cardWidth = 328;
// As the kit's solid buttons look while disabled.
constexpr double disabledOpacity = 0.35;

// The clip comes last so that neither the heap nor the border passes the rounded corners. Whatever
// must reach beyond the card, as the front flies do, has to be overlaid on the result.
ui::View cardSurface(const ui::View& content) {
  const auto card = ui::RoundedRectangle(12);
  return content.background(card.fill(ui::Color::named("PileSurface")))
      .overlay(card.strokeBorder(ui::Color::named("Hairline"), 1))
      .clipShape(card);
}

std::string counted(std::int64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

// The panel and the cache are held as pointers and not owned, so copies of the section are cheap
// but both must outlive them. The layout is made from density_, so density_ has to be declared
// before layout_ in the class.
PileSection::PileSection(PanelView& panel, PilePlacementCache& placements)
    : panel_(&panel),
      placements_(&placements),
      banner_(panel.bannerKind()),
      density_(panel.pileDensity()),
      layout_(PileLayout::named(density_)) {}

// A banner takes 8 of padding and 52 of height, and the card gives up just that: 268 - 60 = 208. A
// small pile without a banner gives up 17, which makes room for the 15 of the hint line.
double PileSection::cardHeight() const {
  if (banner_) return 208;
  return density_ == PileLayout::Name::few ? 251 : 268;
}

// In the panel's coordinates. The banner pushes the card down by its 8 + 52 = 60, so 120 becomes
// 180; the card's bottom stays at 388 for the fuller piles.
double PileSection::cardTop() const { return banner_ ? 180 : 120; }

// The heap rests on the card's bottom, so its top is found from there. With no banner, a full pile
// and a layout 200 high, it is 120 + 268 - 200 = 188.
double PileSection::compositionTop() const {
  return cardTop() + cardHeight() - (layout_ ? layout_->height : 0);
}

// Both the fill ratio and the density must allow flies: an overflowing pile has none at a ratio of
// 0.79 and four at 0.8. Reduced motion gives 0, which also tells the clock in body() that there
// are none.
int PileSection::flyCount(bool reduceMotion) const {
  if (reduceMotion || panel_->fillRatio() < 0.8) return 0;
  switch (density_) {
    case PileLayout::Name::few:
      return 0;
    case PileLayout::Name::full:
      return 2;
    case PileLayout::Name::overflowing:
      return 4;
  }
  return 0;
}

ui::View PileSection::body() const {
  std::vector<ui::View> rows;
  if (banner_) rows.push_back(bannerCard(*banner_).padding(ui::Edge::top, 8));
  // The closures may run after this temporary section is gone, so they carry a copy of it instead
  // of this.
  const PileSection section = *this;
  rows.push_back(ui::EnvironmentReader([section](const ui::Environment& env) {
                   const int flies = section.flyCount(env.reduceMotion);
                   return PileFlyClock(flies > 0, section.density_,
                                       [section, flies](std::optional<double> time) {
                                         return section.pileCard(flies, time);
                                       })
                       .body();
                 })
                     .zIndex(1)
                     .padding(ui::Edge::top, 12));
  rows.push_back(figures());
  // Only this case leaves room for the line, as cardHeight() is 251 just for a small pile without
  // a banner.
  if (density_ == PileLayout::Name::few && !banner_) {
    rows.push_back(ui::Text("Bigger files sit lower in the pile. Click one for details.")
                       .font(Typography::inter11Regular())
                       .foregroundColor(ui::Color::named("InkSecondary"))
                       .frame({.maxWidth = INFINITY,
                               .minHeight = 13,
                               .maxHeight = 13,
                               .alignment = ui::Alignment::leading})
                       .padding(ui::Edge::top, 2)
                       .padding(ui::Edge::horizontal, 16));
  }
  return ui::VStack(ui::HorizontalAlignment::center, 0, std::move(rows));
}

ui::View PileSection::bannerCard(PanelView::Banner kind) const {
  const ui::Color fill =
      ui::Color::named(kind == PanelView::Banner::overLimit ? "WarnSoft" : "GreenSoft");
  return bannerRow(kind)
      .padding(ui::Edge::leading, 14)
      .padding(ui::Edge::trailing, 12)
      .frame(cardWidth, 52, ui::Alignment::topLeading)
      .background(ui::RoundedRectangle(10).fill(fill));
}

ui::View PileSection::bannerRow(PanelView::Banner kind) const {
  const bool overLimit = kind == PanelView::Banner::overLimit;
  const ui::Color ink = ui::Color::named(overLimit ? "WarnText" : "ChipText");
  const auto& schedule = panel_->schedule();
  const std::string title = overLimit ? panel_->overLimitText()
                                      : "Trash goes out tomorrow at " +
                                            schedule.timeText(panel_->calendar(), panel_->now());
  const std::string body = overLimit ? "Empty it now or wait for " + pickupWeekdayName() + "."
                                     : "Last call: everything in the can goes.";
  const auto& actions = panel_->actions();
  // The banner over the limit offers to empty now, the one for tomorrow's pickup to skip it. If
  // that handler is not set, the banner shows its text without a button.
  const auto& action = overLimit ? actions.emptyNow : actions.skipThisWeek;

  std::vector<ui::View> row{
      ui::VStack(ui::HorizontalAlignment::leading, 0,
                 {ui::Text(title)
                      .font(Typography::inter13Semibold())
                      .foregroundColor(ink)
                      .frame(std::nullopt, 16, ui::Alignment::leading)
                      .fixedSize(true, false)
                      .padding(ui::Edge::top, 9),
                  ui::Text(body)
                      .font(Typography::inter11Regular())
                      .foregroundColor(ui::Color::named("InkSecondary"))
                      .frame(std::nullopt, 13, ui::Alignment::leading)
                      .fixedSize(true, false)
                      .padding(ui::Edge::top, 3)}),
      ui::Spacer(8),
  };
  if (action) {
    // Not while an empty runs, as the footer's button.
    const bool waits = overLimit && !panel_->canEmptyNow();
    row.push_back(ui::Button(ui::Text(overLimit ? "Empty" : "Skip")
                                 .font(Typography::inter12Semibold())
                                 .foregroundColor(ink)
                                 .frame(std::nullopt, 15),
                             ui::plainButtonStyle(), action)
                      .disabled(waits)
                      // The plain style has no disabled look of its own.
                      .opacity(waits ? disabledOpacity : 1)
                      .padding(ui::Edge::top, 18));
  }
  return ui::HStack(ui::VerticalAlignment::top, 0, std::move(row));
}

// Weekdays count from 1, so 1 gives index 0 and 7 gives 6. The double remainder keeps other values
// in range, since % can be negative in C++: 0 gives -1, then 6. With fewer than seven names the
// result is empty.
std::string PileSection::pickupWeekdayName() const {
  const auto names = panel_->calendar().weekdaySymbols();
  if (names.size() < 7) return {};
  const int index = ((panel_->schedule().weekday() - 1) % 7 + 7) % 7;
  return names[static_cast<std::size_t>(index)];
}

ui::View PileSection::pileCard(int flies, std::optional<double> flyTime) const {
  // Without a layout there are no slots to fill; a clear rectangle keeps the card at its usual
  // size so the rows below do not move.
  if (!layout_)
    return cardSurface(ui::Rectangle().fill(ui::Color::clear()).frame(cardWidth, cardHeight()));
  std::vector<FlyPose> behind, front;
  if (flies > 0 && flyTime) {
    // Grows into the box around all the slots, whose cx and cy are centres: a slot at 50, 40 of
    // size 20 adds the square from 40, 30 to 60, 50. It stays unset if the layout has no slots.
    std::optional<Rect> heap;
    for (const auto& slot : layout_->slots) {
      heap = united(heap,
                    Rect(slot.cx - slot.size / 2, slot.cy - slot.size / 2, slot.size, slot.size));
    }
    // The panel as seen from the composition's corner, hence the negative origin: with a
    // compositionTop() of 188 the panel starts at y = -188.
    const Rect panel(-compositionLeft, -compositionTop(), panelWidth, panelHeight);
    for (const FlyPose& pose : FlySwarm::orbit(flies, fliesSeed, heap, panel, *flyTime)) {
      (pose.front ? front : behind).push_back(pose);
    }
  }
  const PileSection section = *this;
  // The bottom alignment here is what compositionTop() assumes; with another one, the flies and
  // the anchor of a clicked item would no longer match the heap.
  const auto heap =
      PileHeapView(
          *layout_, placements_->placement(density_, *layout_), std::move(behind),
          [section](const TrashItem& item, Point point) { section.selectItem(item, point); })
          .body()
          .frame({.maxHeight = INFINITY, .alignment = ui::Alignment::bottom})
          .frame(cardWidth, cardHeight());
  auto card = cardSurface(heap);
  if (front.empty()) return card;
  return card.overlay(frontFlies(front), ui::Alignment::topLeading);
}

// The canvas is as large as the panel but is laid from the card's corner, so the offset moves it
// back to the panel's corner. This takes the card's left edge to be at compositionLeft.
ui::View PileSection::frontFlies(const std::vector<FlyPose>& poses) const {
  return FlyCanvas{poses, {compositionLeft, compositionTop()}}
      .body()
      .frame(panelWidth, panelHeight)
      .offset(-compositionLeft, -cardTop());
}

// The heap reports the point in its own coordinates, while the details are anchored in the
// panel's. With a compositionTop() of 188, a click at y = 20 is anchored at 208.
void PileSection::selectItem(const TrashItem& item, Point point) const {
  panel_->setSelection(
      PanelView::Selection{item, QPointF(point.x + compositionLeft, point.y + compositionTop())});
}

// When there is no oldest age the label is empty and the row shows just the count and size.
ui::View PileSection::figures() const {
  const auto summary = panel_->monitor().summary.get();
  const auto oldest = panel_->monitor().oldestItemAgeDays();
  return PanelView::statRow(PanelView::summaryText(summary),
                            oldest ? "Oldest: " + counted(*oldest, "day", "days") : std::string());
}

}  // namespace bramblet
