// The layers over PanelView: the schedule pop-over, an item's details and the confirmation
// sheet, each present while its condition holds and wired to the coordinator.
#include "panel/ConfirmEmptySheet.h"
#include "panel/ItemPopoverOverlay.h"
#include "panel/PanelView.h"
#include "settings/SchedulePopover.h"
#include "settings/SchedulePopoverOverlay.h"

namespace bramblet {

using namespace ui;

// Back to front, so the sheet covers the pop-overs.
std::vector<View> PanelView::overlays() const {
  std::vector<View> layers;
  if (showingSchedule_) layers.push_back(scheduleOverlay().id("schedule"));
  if (selection_) layers.push_back(itemOverlay().id("item"));
  if (pickup_->confirmRequest.get()) layers.push_back(confirmationSheet().id("confirmation"));
  return layers;
}

// The coordinator's clock and calendar find the date, as they decide the pickup itself; a
// skipped pickup is named by the one after it, the date that will really come. The user's
// calendar writes it.
std::string PanelView::scheduleDateLine() const {
  const PickupCoordinator& pickup = *pickup_;
  const Calendar& calendar = pickup.calendar();
  Date next = pickup.schedule().nextPickup(pickup.now(), calendar);
  if (pickup.isUpcomingSkipped()) next = pickup.schedule().nextPickup(next, calendar);
  return SchedulePopover::makeDateLine(next, this->calendar());
}

View PanelView::scheduleOverlay() const {
  PanelView& self = mutableSelf();
  const bool skipping = pickup_->isUpcomingSkipped();
  std::function<void()> toggleSkip = actions_.skipThisWeek;
  if (skipping) toggleSkip = [pickup = pickup_] { pickup->unskip(); };
  return SchedulePopoverOverlay{
      scheduleDateLine(),        skipping,
      settings_->isPaused(),     std::move(toggleSkip),
      [this] { togglePause(); }, [&self] { self.setShowingSchedule(false); }}
      .body();
}

View PanelView::itemOverlay() const {
  PanelView& self = mutableSelf();
  const TrashItem& item = selection_->item;
  std::function<void()> showInFinder;
  if (actions_.showInFinder) {
    showInFinder = [&self, item, reveal = actions_.showInFinder] {
      reveal(item);
      self.setSelection(std::nullopt);
    };
  }
  return ItemPopoverOverlay{item,
                            now(),
                            selection_->anchor,
                            {},
                            std::move(showInFinder),
                            [&self] { self.setSelection(std::nullopt); },
                            calendar()}
      .body();
}

View PanelView::confirmationSheet() const {
  const PickupCoordinator::ConfirmRequest& request = *pickup_->confirmRequest.get();
  return ConfirmEmptySheet{request.count, request.bytes, "HeaderCanFull",
                           [pickup = pickup_] { pickup->cancelConfirmation(); },
                           [this, pickup = pickup_] { startTask(pickup->confirm()); }}
      .body();
}

}  // namespace bramblet
