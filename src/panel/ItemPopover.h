#pragma once

#include <functional>
#include <string>

#include "engine/TrashItem.h"
#include "panel/controls/CalloutShape.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/ui/View.h"

namespace bramblet {

// The 240 x 118 callout card of one item: its picture, name, size and days in the can, the
// folder it came from when known, and "Restore" and "Show in Finder", each disabled without
// its action. Built by ItemPopoverOverlay, which places it and its caret.
struct ItemPopover {
  static constexpr double width = 240;
  static constexpr double height = 118;

  TrashItem item;
  Date now;
  std::function<void()> onRestore;       // optional
  std::function<void()> onShowInFinder;  // optional
  double caretX = width / 2;
  VerticalEdge caretEdge = VerticalEdge::top;
  Calendar calendar = Calendar::current();

  ui::View body() const;

  // "12 MB · In the can 3 days", or "Sizing… · In the can 0 days" before the size is known.
  std::string detailLine() const;
};

}  // namespace bramblet
