#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/AppSettings.h"
#include "engine/PickupCoordinator.h"
#include "engine/PickupSchedule.h"
#include "engine/TrashMonitor.h"
#include "onboarding/OnboardingWindowController.h"
#include "platform/async/Task.h"
#include "platform/observe/Subscription.h"
#include "shell/AppServices.h"
#include "shell/LoginItem.h"
#include "shell/StatusItemController.h"
#include "shell/Updates.h"

namespace bramblet {

// Holds the application's long-lived objects and starts them in a fixed order: the schedule at
// construction; at launch the Trash monitor, updates, settings, notifier, pickup state,
// receipts, emptier and coordinator, the login-item binding, the can in the tray, the monitor's
// and coordinator's timers, and once the can has been drawn the fonts and the first run
// (inside the unit-test host only the fonts). Main thread only; `services` must outlive it. Made
// with std::make_shared (hooks hold it weakly).
class AppDelegate : public std::enable_shared_from_this<AppDelegate> {
 public:
  static constexpr std::string_view onboardingCompletedKey = "onboardingCompleted";

  explicit AppDelegate(AppServices& services);

  void applicationDidFinishLaunching();

  // The gear menu's "Quit Bramblet", Ctrl-C and SIGTERM: the panel closes at once and the
  // process ends once the pickup's work is done (no empty running, so the Trash is never left
  // half emptied, and its receipt and notice delivered).
  void quit();

  bool remindsNightBefore() const;
  // Whether the first run was completed; read anew at every check, so no pickup runs while a
  // first run is open.
  bool isFirstRunComplete() const;
  // The first-run window's completion and closing land here.
  void onboardingWindowClosed();

  const std::shared_ptr<PickupSchedule>& schedule() const { return schedule_; }
  const std::shared_ptr<TrashMonitor>& monitor() const { return monitor_; }
  const std::shared_ptr<PickupCoordinator>& pickup() const { return pickup_; }
  const std::shared_ptr<AppSettings>& settings() const { return settings_; }
  const std::shared_ptr<StatusItemController>& statusItemController() const {
    return statusItemController_;
  }
  // The first run's window while it is open.
  const std::shared_ptr<OnboardingWindowController>& onboardingWindow() const {
    return onboardingWindow_;
  }

 private:
  std::shared_ptr<PickupCoordinator> makeCoordinator(std::shared_ptr<PickupState> state,
                                                     std::shared_ptr<ReceiptStore> receipts,
                                                     std::shared_ptr<TrashEmptier> emptier,
                                                     std::shared_ptr<Notifier> notifier);
  void makeStatusItemController(std::shared_ptr<ReceiptStore> receipts);
  void bindLoginItem();
  // Once the can has been drawn: the fonts, then the first run's window.
  void finishLaunching(std::shared_ptr<Notifier> notifier);
  // The first-run window opens here when the first run is still to be done.
  void openOnboardingWindow(std::shared_ptr<Notifier> notifier);
  static Task<void> terminateAfterWork(std::weak_ptr<AppDelegate> weakSelf);

  AppServices& services_;
  std::shared_ptr<PickupSchedule> schedule_;
  std::shared_ptr<TrashMonitor> monitor_;
  std::shared_ptr<PickupCoordinator> pickup_;
  std::shared_ptr<AppSettings> settings_;
  std::shared_ptr<Updates> updates_;
  std::shared_ptr<StatusItemController> statusItemController_;
  std::shared_ptr<OnboardingWindowController> onboardingWindow_;
  std::unique_ptr<LoginItem> loginItem_;
  Subscription loginItemBinding_;
  bool quitting_ = false;
};

}  // namespace bramblet
