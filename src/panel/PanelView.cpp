/*
 * Holds the panel's view state and works out from the engine's objects what the panel should show.
 * The bindings and setters go through change, which stores the value and then calls the observer
 * set by observe; that observer also hears of changes in the engine's objects. The derived values
 * are not stored: they read the current summary, status, schedule and clock, and canState and
 * isCounting feed the banner choice. A new item list drops the cached list and closes the details
 * of an item that is gone.
 */
#include "panel/PanelView.h"

#include <algorithm>
#include <vector>

#include "engine/PickupPlanner.h"
#include "panel/controls/PanelControls.h"
#include "platform/core/Uuid.h"
#include "shell/can/CanStateInputs.h"

namespace bramblet {
namespace {

// A receipt filed this close before the latest scheduled pickup still counts as that
// pickup's: no preview of the next one yet.
constexpr double kReceiptSlackSeconds = 3'600;
// More items than a small pile holds.
constexpr std::int64_t kFewItems = 10;

}  // namespace

PanelView::PanelView(std::shared_ptr<PickupSchedule> schedule,
                     std::shared_ptr<TrashMonitor> monitor, std::shared_ptr<ReceiptStore> receipts,
                     std::shared_ptr<PickupCoordinator> pickup,
                     std::shared_ptr<AppSettings> settings, PanelActions actions, RunLoop& loop,
                     Clock now, std::function<Calendar()> calendar, std::shared_ptr<PopupMenu> menu)
    : schedule_(std::move(schedule)),
      monitor_(std::move(monitor)),
      receipts_(std::move(receipts)),
      pickup_(std::move(pickup)),
      settings_(std::move(settings)),
      actions_(std::move(actions)),
      loop_(loop),
      now_(std::move(now)),
      calendar_(std::move(calendar)),
      menu_(menu ? std::move(menu) : PanelControls::systemMenu()),
      itemsChanged_(monitor_->items.subscribe([this](const std::vector<TrashItem>& items) {
        // Dropped first, because the next call may notify the observer, which must not find the
        // old list.
        listItems_.reset();
        forgetSelectionUnlessIn(items);
      })),
      pilePlacements_(std::make_shared<PilePlacementCache>(monitor_)) {}

// There is one slot for the panel's own changes: a second call replaces the first callback there.
Subscription PanelView::observe(std::function<void()> changed) {
  *changed_ = changed;
  auto subscriptions = std::make_shared<std::vector<Subscription>>();
  auto forward = [changed](const Unit&) { changed(); };
  for (const ObservableObject* object : {static_cast<const ObservableObject*>(schedule_.get()),
                                         static_cast<const ObservableObject*>(monitor_.get()),
                                         static_cast<const ObservableObject*>(receipts_.get()),
                                         static_cast<const ObservableObject*>(pickup_.get()),
                                         static_cast<const ObservableObject*>(&pickup_->state()),
                                         static_cast<const ObservableObject*>(settings_.get())}) {
    subscriptions->push_back(object->objectWillChange().subscribe(forward));
  }
  // Shares changed_ instead of holding the panel, so ending the subscription does not touch the
  // panel itself.
  return Subscription([subscriptions, own = changed_] {
    subscriptions->clear();
    *own = nullptr;
  });
}

ui::Binding<PanelView::Tab> PanelView::tabBinding() {
  // Both closures use this, so the binding must not outlive the panel.
  return {[this] { return tab_; }, [this](const Tab& tab) { change(tab_, tab); }};
}

ui::Binding<PanelView::PileStyle> PanelView::pileStyleBinding() {
  return {[this] { return pileStyle_; },
          [this](const PileStyle& style) { change(pileStyle_, style); }};
}

void PanelView::setShowingSettings(bool showing) { change(showingSettings_, showing); }

void PanelView::setShowingSchedule(bool showing) { change(showingSchedule_, showing); }

void PanelView::setSelection(std::optional<Selection> selection) {
  change(selection_, std::move(selection));
}

// An item that has left the Trash (emptied, restored, deleted) has no details to show.
void PanelView::forgetSelectionUnlessIn(const std::vector<TrashItem>& items) {
  if (!selection_) return;
  const std::string& id = selection_->item.id;
  if (std::none_of(items.begin(), items.end(),
                   [&id](const TrashItem& item) { return item.id == id; })) {
    setSelection(std::nullopt);
  }
}

// Stores the value before notifying, so the observer reads the new one. Equal values are not
// filtered out, and until observe is called nobody is told.
template <class T>
void PanelView::change(T& field, T value) {
  field = std::move(value);
  if (*changed_) (*changed_)();
}

bool PanelView::statusIs(TrashMonitor::Status::Kind kind) const {
  return monitor_->status.get().kind == kind;
}

CanState PanelView::canState() const {
  const TrashSummary& summary = monitor_->summary.get();
  return bramblet::canState({summary.count, summary.bytes, schedule_->sizeLimitGB(),
                             schedule_->itemLimit(), schedule_->isNightBefore(now(), calendar())});
}

bool PanelView::isCounting() const {
  // Loading counts even at zero items; in other states a running count matters only once something
  // has been found.
  if (statusIs(TrashMonitor::Status::Kind::loading)) return true;
  const TrashSummary& summary = monitor_->summary.get();
  return summary.isCounting && summary.count > 0;
}

bool PanelView::needsAccess() const {
  return statusIs(TrashMonitor::Status::Kind::needsPermission) ||
         statusIs(TrashMonitor::Status::Kind::denied);
}

// Being over a limit wins over the last call and shows even while pickups are paused or the next
// one is skipped. While the items are being counted, or cannot be read, there is no banner at all.
std::optional<PanelView::Banner> PanelView::bannerKind() const {
  if (tab_ == Tab::history || pileStyle_ == PileStyle::list) return std::nullopt;
  if (monitor_->summary.get().count <= 0) return std::nullopt;
  if (isCounting() || needsAccess() || statusIs(TrashMonitor::Status::Kind::failed)) {
    return std::nullopt;
  }
  if (canState() == CanState::overflowing) return Banner::overLimit;
  // No last call for a pickup that will not come.
  if (settings_->isPaused() || pickup_->isUpcomingSkipped()) return std::nullopt;
  if (schedule_->isPickupTomorrow(now(), calendar())) return Banner::lastCall;
  return std::nullopt;
}

std::optional<Receipt> PanelView::pickedUpToday() const {
  const auto& receipts = receipts_->receipts.get();
  if (receipts.empty()) return std::nullopt;
  // Only the newest receipt is looked at, so one of another kind filed later today hides an
  // earlier pickup.
  const Receipt& newest = receipts.front();
  if (newest.kind != Receipt::Kind::pickedUp) return std::nullopt;
  if (!calendar().isSameDay(newest.date, now())) return std::nullopt;
  if (monitor_->summary.get().count != 0) return std::nullopt;
  return newest;
}

std::optional<Receipt> PanelView::upcomingReceipt() const {
  const Calendar cal = calendar();
  const Date last = PickupPlanner::mostRecentPickup(now(), *schedule_, cal);
  const auto& receipts = receipts_->receipts.get();
  // With the latest pickup due at 18:00, a newest receipt from 17:00 or later holds the preview
  // back, whatever its kind; one from 16:59 does not.
  if (!receipts.empty() &&
      receipts.front().date >= last.addingTimeInterval(-kReceiptSlackSeconds)) {
    return std::nullopt;
  }
  const TrashSummary& summary = monitor_->summary.get();
  const auto& items = monitor_->items.get();
  // Both must hold something: the preview's lines come from the items, its totals from the
  // summary.
  if (summary.count <= 0 || items.empty()) return std::nullopt;
  Receipt preview;
  preview.id = Uuid::random();
  preview.number = receipts_->nextNumber();
  preview.date = schedule_->nextPickup(now(), cal);
  preview.kind = Receipt::Kind::pickedUp;
  preview.lines = Receipt::linesFor(items);
  preview.totalCount = summary.count;
  preview.totalBytes = summary.bytes;
  return preview;
}

PileLayout::Name PanelView::pileDensity() const {
  // The count is tested first, so 3 items stay "few" even when they are over the size limit; from
  // 11 on the can's state decides.
  if (monitor_->summary.get().count <= kFewItems) return PileLayout::Name::few;
  return canState() == CanState::overflowing ? PileLayout::Name::overflowing
                                             : PileLayout::Name::full;
}

double PanelView::fillRatio() const {
  const TrashSummary& summary = monitor_->summary.get();
  // An absent ratio becomes 0. The last input, the night before a pickup in canState, is fixed to
  // false here.
  return bramblet::fillRatio({summary.count, summary.bytes, schedule_->sizeLimitGB(),
                              schedule_->itemLimit(), false})
      .value_or(0);
}

}  // namespace bramblet
