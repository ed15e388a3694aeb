#include "panel/ItemPopoverOverlay.h"

#include <algorithm>

#include "panel/controls/PanelOverlay.h"

namespace bramblet {

using namespace ui;

namespace {

// The panel above its footer: a card must not cover the footer.
constexpr double kUsableHeight = 432;
constexpr double kSideMargin = 16;
// The anchor sits this far from the card's left edge when the card is not held in.
constexpr double kAnchorFromLeft = 151;
// The caret keeps clear of the card's rounded corners.
constexpr double kCaretMargin = 24;
// From the anchor to the card's edge: the caret's 9 points and half a point of outline.
constexpr double kGap = 8.5;

}  // namespace

ItemPopoverOverlay::Placement ItemPopoverOverlay::placement(QPointF anchor) {
  constexpr double maxLeft = PanelOverlay::width - kSideMargin - ItemPopover::width;
  Placement placed;
  placed.left = std::min(maxLeft, std::max(kSideMargin, anchor.x() - kAnchorFromLeft));
  placed.caretX =
      std::min(ItemPopover::width - kCaretMargin, std::max(kCaretMargin, anchor.x() - placed.left));
  if (anchor.y() + kGap + ItemPopover::height <= kUsableHeight) {
    placed.top = anchor.y() + kGap;
    placed.caretEdge = VerticalEdge::top;
  } else {
    placed.top = anchor.y() - kGap - ItemPopover::height;
    placed.caretEdge = VerticalEdge::bottom;
  }
  return placed;
}

View ItemPopoverOverlay::body() const {
  const Placement placed = placement(anchor);
  const ItemPopover card{item,    now, onRestore, onShowInFinder, placed.caretX, placed.caretEdge,
                         calendar};
  return PanelOverlay{
      PanelOverlay::clearBackLayer(), card.body(), {placed.left, placed.top}, onDismiss}
      .body();
}

}  // namespace bramblet
