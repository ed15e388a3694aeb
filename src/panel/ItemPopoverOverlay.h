#pragma once

#include <QPointF>
#include <functional>

#include "engine/TrashItem.h"
#include "panel/ItemPopover.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/ui/View.h"

namespace bramblet {

// An item's details over the whole 360 x 480 panel: the card next to the clicked point
// (below it when it fits above the footer, else above it), and a back layer and the Escape
// key that close it.
struct ItemPopoverOverlay {
  // Where the card goes for an anchor: its top-left corner in the panel and its caret.
  struct Placement {
    double left = 0;
    double top = 0;
    double caretX = 0;
    VerticalEdge caretEdge = VerticalEdge::top;
    friend bool operator==(const Placement&, const Placement&) = default;
  };

  TrashItem item;
  Date now;
  QPointF anchor;                        // panel coordinates
  std::function<void()> onRestore;       // optional
  std::function<void()> onShowInFinder;  // optional
  std::function<void()> onDismiss;
  Calendar calendar = Calendar::current();

  ui::View body() const;

  static Placement placement(QPointF anchor);
};

}  // namespace bramblet
