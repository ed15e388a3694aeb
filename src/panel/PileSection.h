#pragma once

#include <optional>
#include <vector>

#include "panel/PanelView.h"
#include "panel/pile/PilePlacementCache.h"
#include "platform/ui/View.h"
#include "shell/flies/FlyPose.h"

namespace bramblet {

// The pile tab's content when the pile is drawn: a banner the day before pickup or over a
// limit, the card with the heap and the flies circling it, the figures and, for a small
// pile, a hint. It fills the content area below the tabs (its top at 108 in the panel).
//
//   PileSection(panel, placements).body()   // step 7 of the panel content's precedence
class PileSection {
 public:
  // The composition's left edge in the panel, and the flies' seed ("flies" packed big-endian).
  static constexpr double compositionLeft = 16;
  static constexpr std::uint64_t fliesSeed = 0x666C696573;

  PileSection(PanelView& panel, PilePlacementCache& placements);

  ui::View body() const;

  // Geometry in panel coordinates.
  double cardHeight() const;
  double cardTop() const;
  double compositionTop() const;
  // None with reduce motion, below 80 % of a limit or for a small pile; else 2, or 4 over it.
  int flyCount(bool reduceMotion) const;

  ui::View bannerCard(PanelView::Banner kind) const;
  // The card with `flies` flies at one fly time (none while the flies are still).
  ui::View pileCard(int flies, std::optional<double> flyTime) const;
  std::string pickupWeekdayName() const;
  // The tapped picture's point, from composition to panel coordinates.
  void selectItem(const TrashItem& item, Point point) const;

 private:
  ui::View bannerRow(PanelView::Banner kind) const;
  ui::View frontFlies(const std::vector<FlyPose>& poses) const;
  ui::View figures() const;

  PanelView* panel_;
  PilePlacementCache* placements_;
  std::optional<PanelView::Banner> banner_;
  PileLayout::Name density_;
  std::optional<PileLayout> layout_;
};

}  // namespace bramblet
