/*
 * Places the schedule card in a panel overlay and wraps the row actions so that each also closes
 * it.
 */
#include "settings/SchedulePopoverOverlay.h"

#include "panel/controls/PanelOverlay.h"
#include "settings/SchedulePopover.h"

namespace bramblet {

using namespace ui;

namespace {

// The action, then the card closes.
std::function<void()> thenDismiss(std::function<void()> action, std::function<void()> dismiss) {
  // An absent action stays empty; wrapped, it would look present to the card, whose row would no
  // longer be dimmed.
  if (!action) return {};
  return [action = std::move(action), dismiss = std::move(dismiss)] {
    action();
    dismiss();
  };
}

}  // namespace

View SchedulePopoverOverlay::body() const {
  const SchedulePopover card{dateLine, isSkipping, isPaused, thenDismiss(onToggleSkip, onDismiss),
                             thenDismiss(onTogglePause, onDismiss)};
  return PanelOverlay{PanelOverlay::clearBackLayer(), card.body(), {cardLeft, cardTop}, onDismiss}
      .body();
}

}  // namespace bramblet
