#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/AppSettings.h"
#include "engine/PickupCoordinator.h"
#include "engine/PickupSchedule.h"
#include "engine/TrashMonitor.h"
#include "panel/PanelView.h"
#include "platform/async/RunLoop.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/core/Resources.h"
#include "platform/core/UserDefaults.h"
#include "platform/desktop/MicrophoneUsage.h"
#include "platform/desktop/OutsideClickMonitor.h"
#include "platform/desktop/OverlaySupport.h"
#include "platform/desktop/PanelWindow.h"
#include "platform/desktop/ReduceMotionSetting.h"
#include "platform/desktop/Screens.h"
#include "platform/desktop/SoundPlayer.h"
#include "platform/desktop/StatusItem.h"
#include "platform/desktop/Workspace.h"
#include "platform/observe/Subscription.h"
#include "shell/can/CanState.h"
#include "shell/can/CanStateInputs.h"
#include "shell/flies/overlay/FlyOverlay.h"
#include "shell/flies/overlay/FlyStage.h"
#include "shell/truck/overlay/TruckRunAnimator.h"
#include "shell/truck/overlay/TruckRunStage.h"

namespace bramblet {

namespace ui {
class AssetCatalog;
}

// The can in the tray: shows the picture of the current can state with the "something new"
// dot, keeps it current (every change of the summary, the schedule, the monitor's status and
// the dot, and every minute), opens and closes the can panel, and gives the pickup coordinator
// its hooks to open the panel and to play and release the truck. Main thread only; made by
// create(), which installs the hooks and subscriptions holding the controller weakly.
class StatusItemController : public std::enable_shared_from_this<StatusItemController> {
 public:
  struct Engine {
    std::shared_ptr<PickupSchedule> schedule;
    std::shared_ptr<TrashMonitor> monitor;
    std::shared_ptr<PickupCoordinator> pickup;
    std::shared_ptr<AppSettings> settings;
    std::shared_ptr<ReceiptStore> receipts;  // the coordinator's
    std::function<void()> checkForUpdates;   // absent: no update check is offered
    UserDefaults* defaults = nullptr;
  };

  // What the truck run and the flies are drawn and heard with. Without the stages (or without a
  // button) there is no run and there are no flies.
  struct Overlays {
    std::unique_ptr<TruckRunStage> truckStage;
    std::unique_ptr<FlyStage> flyStage;
    std::shared_ptr<OverlaySupport> support;
    std::shared_ptr<ReduceMotionSetting> reduceMotion;
    std::shared_ptr<SoundPlayer> sound;
    std::shared_ptr<MicrophoneUsage> microphone;
    Resources resources = Resources({});  // where the honk is
  };

  // The desktop pieces the controller shows itself with.
  struct Desktop {
    std::unique_ptr<StatusItem> statusItem;
    // The can panel's window around its root view, built once.
    std::function<std::unique_ptr<PanelWindow>(std::shared_ptr<PanelView>)> makePanel;
    std::unique_ptr<OutsideClickMonitor> outsideClicks;
    std::shared_ptr<Screens> screens;
    std::shared_ptr<Workspace> workspace;
    std::shared_ptr<const ui::AssetCatalog> assets;
    double imageScale = 1;  // the pixels per point the can is drawn at
    RunLoop* loop = nullptr;
    Clock now;
    Calendar calendar = Calendar::current();
    std::function<void()> quit;  // the panel's "Quit Bramblet"
    Overlays overlays;
  };

  static constexpr double refreshSeconds = 60;

  static std::shared_ptr<StatusItemController> create(Engine engine, Desktop desktop);

  // The button's action: closes an open panel, opens a closed one.
  void togglePanel();
  // Places the panel at the can, refreshes the items, clears the dot and shows the panel with
  // one outside-click watcher; also when it is open already (it is placed again).
  void openPanel();
  void closePanel();
  void refresh();

  // A pickup's truck run: the flies leave, the honk plays (when the switch is on) and the truck
  // holds the can up until releaseTruck; without a run nothing happens.
  void playTruckRun(bool hold);
  void releaseTruck(bool emptied);
  void truckRunFinished();

  CanState shownState() const { return shownState_; }
  bool isPanelOpen() const { return panel_->isVisible(); }
  StatusItem& statusItem() const { return *statusItem_; }
  PanelWindow& panel() const { return *panel_; }
  PanelView& panelView() const { return *panelView_; }
  TruckRunAnimator* truckRun() const { return truckRun_.get(); }
  FlyOverlay* flies() const { return flies_.get(); }

 private:
  StatusItemController(Engine engine, Desktop desktop);
  void build();
  PanelActions panelActions() const;
  void subscribe();
  void showCan();
  CanStateInputs canStateInputs() const;
  void buildOverlays();
  std::optional<TruckRunGeometry> geometry() const;
  void updateFlies();

  Engine engine_;
  Desktop desktop_;
  std::unique_ptr<StatusItem> statusItem_;
  std::shared_ptr<PanelView> panelView_;
  std::unique_ptr<PanelWindow> panel_;
  Subscription outsideClickWatch_;
  std::vector<Subscription> subscriptions_;
  CanState shownState_ = CanState::empty;
  std::shared_ptr<TruckRunAnimator> truckRun_;
  std::shared_ptr<FlyOverlay> flies_;
  Subscription screenChanges_;
};

}  // namespace bramblet
