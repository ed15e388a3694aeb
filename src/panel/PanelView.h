#pragma once

#include <QPointF>
#include <functional>
#include <memory>
#include <optional>

#include "engine/AppSettings.h"
#include "engine/PickupCoordinator.h"
#include "engine/PickupSchedule.h"
#include "engine/Receipt.h"
#include "engine/ReceiptStore.h"
#include "engine/TrashItem.h"
#include "engine/TrashMonitor.h"
#include "panel/PanelActions.h"
#include "panel/controls/PanelViewPileStyle.h"
#include "panel/controls/PanelViewTab.h"
#include "panel/pile/PileLayout.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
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
//   PanelView panel(schedule, monitor, receipts, coordinator, settings, actions);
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

  static Date defaultNow() { return Date::now(); }

  // `calendar` gives the calendar of each evaluation (the user's current one).
  PanelView(std::shared_ptr<PickupSchedule> schedule, std::shared_ptr<TrashMonitor> monitor,
            std::shared_ptr<ReceiptStore> receipts, std::shared_ptr<PickupCoordinator> pickup,
            std::shared_ptr<AppSettings> settings, PanelActions actions, Clock now = defaultNow,
            std::function<Calendar()> calendar = Calendar::current);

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

 private:
  bool statusIs(TrashMonitor::Status::Kind kind) const;
  template <class T>
  void change(T& field, T value);
  ui::View content() const;

  std::shared_ptr<PickupSchedule> schedule_;
  std::shared_ptr<TrashMonitor> monitor_;
  std::shared_ptr<ReceiptStore> receipts_;
  std::shared_ptr<PickupCoordinator> pickup_;
  std::shared_ptr<AppSettings> settings_;
  PanelActions actions_;
  Clock now_;
  std::function<Calendar()> calendar_;

  Tab tab_ = Tab::pile;
  PileStyle pileStyle_ = PileStyle::heap;
  bool showingSettings_ = false;
  bool showingSchedule_ = false;
  std::optional<Selection> selection_;
  std::shared_ptr<std::function<void()>> changed_ = std::make_shared<std::function<void()>>();
};

}  // namespace bramblet
