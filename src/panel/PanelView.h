#pragma once

#include <QPointF>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/AppSettings.h"
#include "engine/PickupCoordinator.h"
#include "engine/PickupSchedule.h"
#include "engine/Receipt.h"
#include "engine/ReceiptStore.h"
#include "engine/TrashItem.h"
#include "engine/TrashMonitor.h"
#include "panel/PanelActions.h"
#include "panel/TrashListItems.h"
#include "panel/controls/PanelViewPileStyle.h"
#include "panel/controls/PanelViewTab.h"
#include "panel/pile/PileLayout.h"
#include "panel/pile/PilePlacementCache.h"
#include "platform/async/RunLoop.h"
#include "platform/async/Task.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/desktop/PopupMenu.h"
#include "platform/observe/Subscription.h"
#include "platform/ui/Binding.h"
#include "platform/ui/View.h"
#include "shell/can/CanState.h"

namespace bramblet {

// The can panel's root view (360 x 480 points). The status item controller builds exactly
// one and keeps it for the life of the application, so its view state (tab, pile style, the
// settings page, the schedule pop-over, the selection) survives closing and reopening the
// panel. Every derived value is computed afresh from the engine's current published values
// at each call. Main thread only.
//
//   PanelView panel(schedule, monitor, receipts, coordinator, settings, actions, loop);
//   ui::Host host([&panel] { return panel.body(); }, env, {360, 480}, ui::Host::Chrome::panel);
//   host.keep(panel.observe([&host] { host.setNeedsRebuild(); }));
class PanelView {
 public:
  using Tab = PanelViewTab;
  using PileStyle = PanelViewPileStyle;

  // A pile item whose details are open, and the point (panel coordinates, y downwards) the
  // details pop-over points at.
  struct Selection {
    TrashItem item;
    QPointF anchor;
    friend bool operator==(const Selection&, const Selection&) = default;
  };

  enum class Banner { lastCall, overLimit };

  // What fills the content area, in the order of precedence.
  enum class Content { history, access, error, counting, empty, list, pile };

  static Date defaultNow() { return Date::now(); }

  // `loop` runs the tasks of the cards' buttons; `calendar` gives the calendar of each
  // evaluation (the user's current one); `menu` opens the gear and sort menus at the pointer
  // (the desktop's when absent).
  PanelView(std::shared_ptr<PickupSchedule> schedule, std::shared_ptr<TrashMonitor> monitor,
            std::shared_ptr<ReceiptStore> receipts, std::shared_ptr<PickupCoordinator> pickup,
            std::shared_ptr<AppSettings> settings, PanelActions actions, RunLoop& loop,
            Clock now = defaultNow, std::function<Calendar()> calendar = Calendar::current,
            std::shared_ptr<PopupMenu> menu = nullptr);
  PanelView(const PanelView&) = delete;
  PanelView& operator=(const PanelView&) = delete;

  // Calls `changed` at every change the panel shows: a published property of the engine's
  // objects (the pickup state's skip included) or the panel's own view state. The panel
  // stops calling when the subscription goes.
  Subscription observe(std::function<void()> changed);

  // The whole panel, evaluated again once a minute while it is shown, so an open panel
  // follows 18:00 and midnight as the tray's can does.
  ui::View body() const;

  // Inputs.
  PickupSchedule& schedule() const { return *schedule_; }
  TrashMonitor& monitor() const { return *monitor_; }
  ReceiptStore& receipts() const { return *receipts_; }
  PickupCoordinator& pickup() const { return *pickup_; }
  AppSettings& settings() const { return *settings_; }
  const PanelActions& actions() const { return actions_; }
  Date now() const { return now_(); }
  Calendar calendar() const { return calendar_(); }

  // View state, read and written by the panel's controls and commands.
  Tab tab() const { return tab_; }
  PileStyle pileStyle() const { return pileStyle_; }
  bool showingSettings() const { return showingSettings_; }
  bool showingSchedule() const { return showingSchedule_; }
  const std::optional<Selection>& selection() const { return selection_; }
  ui::Binding<Tab> tabBinding();
  ui::Binding<PileStyle> pileStyleBinding();
  void setShowingSettings(bool showing);
  void setShowingSchedule(bool showing);
  void setSelection(std::optional<Selection> selection);

  // Derived values.
  CanState canState() const;
  bool isCounting() const;
  bool needsAccess() const;
  std::optional<Banner> bannerKind() const;
  std::optional<Receipt> pickedUpToday() const;
  // The History tab's preview of the coming pickup, rebuilt (with a new id) at each call.
  std::optional<Receipt> upcomingReceipt() const;
  PileLayout::Name pileDensity() const;
  double fillRatio() const;

  // The frame, header and footer.
  ui::View mainLayout() const;
  ui::View header() const;
  ui::View titleColumn() const;
  ui::View statusLine() const;
  ui::View nextPickupChip() const;
  ui::View footer() const;
  ui::View footerRow() const;
  std::string statusText() const;
  // "3 items · 1.5 MB": the status line of a can that holds something, and the value of the
  // stats row under the pile.
  static std::string summaryText(const TrashSummary& summary);
  // The chip warns while the can is over a limit and not being counted.
  bool chipWarns() const;
  std::string chipText() const;
  std::string chipAccessibilityLabel() const;
  // "Over your 5 GB limit", or "Over your 100 item limit" for a can over only its item
  // limit: the over-limit banner's title and the warning chip's spoken label.
  std::string overLimitText() const;
  // The gear menu's items, in order; showPanelMenu opens them at the pointer.
  std::vector<PopupMenuItem> panelMenuItems() const;
  void showPanelMenu() const;
  // "Quit Bramblet": the application's one way out (actions().quit), which closes the panel
  // at once and lets an empty under way finish before the process ends.
  void quit() const;
  // Whether "Empty Trash now" (and the over-limit banner's "Empty") can start an empty: not
  // while one runs, and only with something readable in the can.
  bool canEmptyNow() const;

  // The content area and its state cards.
  Content contentKind() const;
  ui::View tabContent() const;
  ui::View permissionWrapper() const;
  ui::View permissionCard() const;
  void permissionAction() const;
  ui::View errorCard() const;
  void retryAction() const;
  ui::View countingCard() const;
  ui::View emptyCard() const;
  static ui::View placeholderBars();
  // A row of a value at the leading edge and a quieter label at the trailing one, 16 high;
  // under the empty card and under the pile.
  static ui::View statRow(const std::string& value, const std::string& label);
  // Runs one asynchronous step on the main loop; it runs to its end even if the panel closes.
  void startTask(Task<void> task) const;

  // The settings page, shown in place of everything else.
  ui::View settingsPage() const;
  // Flips the pause switch (the settings page's and the schedule pop-over's pause).
  void togglePause() const;
  ui::View historyTab() const;
  ui::View pileSection() const;
  // The layers over the panel, back to front: schedule pop-over, item pop-over, confirmation
  // sheet, each present only while its condition holds.
  std::vector<ui::View> overlays() const;
  // The schedule pop-over's first line: the pickup that will really come next.
  std::string scheduleDateLine() const;

 private:
  // The views the panel builds write its state through their controls; the one panel object
  // is never const itself, only the functions that build its views are.
  PanelView& mutableSelf() const { return const_cast<PanelView&>(*this); }
  bool statusIs(TrashMonitor::Status::Kind kind) const;
  void forgetSelectionUnlessIn(const std::vector<TrashItem>& items);
  template <class T>
  void change(T& field, T value);
  ui::View canPicture() const;
  ui::View primaryButton() const;
  ui::View scheduleOverlay() const;
  ui::View itemOverlay() const;
  ui::View confirmationSheet() const;
  ui::View trashList() const;
  std::shared_ptr<const TrashListItems> listItems() const;

  std::shared_ptr<PickupSchedule> schedule_;
  std::shared_ptr<TrashMonitor> monitor_;
  std::shared_ptr<ReceiptStore> receipts_;
  std::shared_ptr<PickupCoordinator> pickup_;
  std::shared_ptr<AppSettings> settings_;
  PanelActions actions_;
  RunLoop& loop_;
  Clock now_;
  std::function<Calendar()> calendar_;
  std::shared_ptr<PopupMenu> menu_;
  // The list's items with their sort keys, made once per published change of the items.
  mutable std::shared_ptr<const TrashListItems> listItems_;
  Subscription itemsChanged_;
  // The pile's placement, likewise made once per change of the items (or the composition).
  std::shared_ptr<PilePlacementCache> pilePlacements_;

  Tab tab_ = Tab::pile;
  PileStyle pileStyle_ = PileStyle::heap;
  bool showingSettings_ = false;
  bool showingSchedule_ = false;
  std::optional<Selection> selection_;
  std::shared_ptr<std::function<void()>> changed_ = std::make_shared<std::function<void()>>();
};

}  // namespace bramblet
