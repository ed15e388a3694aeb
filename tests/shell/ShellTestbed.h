/*
 * Builds a real pickup engine and status item controller on fakes, so tests can run the shell
 * without a desktop. The engine parts are members shared with the controller, so a change made
 * through the testbed is seen by both. The window fakes are handed over to the controller, and
 * plain pointers to them remain here for tests to inspect. A test usually sets up state, calls
 * makeController, then changes the date, the summary or the loop and looks at the fakes.
 */
#pragma once

#include <memory>

#include "engine/AppSettings.h"
#include "engine/FakeNotifier.h"
#include "engine/FakeTrashEmptier.h"
#include "engine/FakeTrashProvider.h"
#include "engine/FirstSeenStore.h"
#include "engine/PickupCoordinator.h"
#include "engine/PickupSchedule.h"
#include "engine/PickupState.h"
#include "engine/ReceiptStore.h"
#include "engine/TrashMonitor.h"
#include "platform/async/ManualRunLoop.h"
#include "platform/core/Calendar.h"
#include "platform/core/Resources.h"
#include "platform/core/UserDefaults.h"
#include "platform/desktop/FakeScreens.h"
#include "platform/desktop/FakeStatusItem.h"
#include "platform/desktop/OutsideClickMonitor.h"
#include "platform/desktop/PanelWindow.h"
#include "platform/desktop/Workspace.h"
#include "platform/ui/AssetCatalog.h"
#include "shell/StatusItemController.h"

namespace bramblet::testing {

// One 1280 x 800 screen with a 24-point bar along its top.
inline FakeScreens oneScreen() {
  FakeScreens screens;
  screens.all = {{"main", makeScreenRect(0, 0, 1280, 800), makeScreenRect(0, 0, 1280, 776)}};
  return screens;
}

// The engine on a manual run loop and a clock the test sets, and the desktop's fakes, kept
// reachable after the controller takes them.
struct ShellTestbed {
  // Runs after all members below are initialised, so the coordinator receives finished parts. Its
  // clock captures this, as do other callbacks here, so the testbed must not be copied or moved
  // and has to outlive the controller.
  ShellTestbed() {
    PickupCoordinator::Dependencies dependencies{.schedule = schedule,
                                                 .state = state,
                                                 .monitor = monitor,
                                                 .receipts = receipts,
                                                 .emptier = emptier,
                                                 .notifier = notifier,
                                                 .isPaused = [] { return false; },
                                                 .remindsNightBefore = [] { return true; },
                                                 .isFirstRunComplete = [] { return true; },
                                                 .now = [this] { return now; },
                                                 .calendar = calendar,
                                                 .loop = &loop,
                                                 .wakes = nullptr};
    pickup = std::make_shared<PickupCoordinator>(std::move(dependencies));
  }

  // Hands out the testbed's own objects, not fresh ones. A request to check for updates only
  // raises a counter.
  StatusItemController::Engine engine() {
    return {schedule, monitor, pickup, settings, receipts, [this] { ++updateChecks; }, &defaults};
  }

  // Makes a new status item and click monitor on each call and points the fields at them, so after
  // a second call the first controller's fakes are no longer reachable from here.
  StatusItemController::Desktop desktop(bool withButton = true) {
    auto item = std::make_unique<FakeStatusItem>(withButton);
    statusItem = item.get();
    auto clicks = std::make_unique<FakeOutsideClickMonitor>();
    outsideClicks = clicks.get();
    StatusItemController::Desktop result;
    result.statusItem = std::move(item);
    // The panel pointer is set when the controller asks for its window, and stays null until then.
    // The view passed in is ignored.
    result.makePanel = [this](std::shared_ptr<PanelView>) {
      auto window = std::make_unique<FakePanelWindow>();
      panel = window.get();
      return window;
    };
    result.outsideClicks = std::move(clicks);
    result.screens = screens;
    result.workspace = workspace;
    result.assets = assets;
    result.loop = &loop;
    result.now = [this] { return now; };
    result.calendar = calendar;
    result.quit = [this] { ++quits; };
    return result;
  }

  std::shared_ptr<StatusItemController> makeController(bool withButton = true) {
    auto controller = StatusItemController::create(engine(), desktop(withButton));
    // Runs whatever creation queued on the loop, so a test starts from a settled controller.
    loop.runUntilIdle();
    return controller;
  }

  void setSummary(std::int64_t count, std::int64_t bytes) {
    // Writes straight to the monitor's published value, so the count and size are in place without
    // going through the fake provider.
    monitor->summary.set(TrashSummary{count, bytes, false});
  }

  // Order matters from here on: the parts below take the loop, defaults and calendar in their
  // initialisers, so these must be declared first. They are also destroyed after those parts.
  ManualRunLoop loop;
  InMemoryDefaults defaults;
  Calendar calendar{"en_US", "America/New_York"};
  // Monday 2024-06-03 12:00 in New York; the default pickup is Tuesday 07:00.
  Date now = Date(739'123'200);
  std::shared_ptr<PickupSchedule> schedule = std::make_shared<PickupSchedule>(defaults);
  std::shared_ptr<FakeTrashProvider> provider = std::make_shared<FakeTrashProvider>();
  std::shared_ptr<TrashMonitor> monitor = std::make_shared<TrashMonitor>(
      provider, std::make_shared<FirstSeenStore>(std::nullopt), loop, [this] { return now; },
      calendar);
  std::shared_ptr<PickupState> state = std::make_shared<PickupState>(defaults);
  std::shared_ptr<ReceiptStore> receipts = std::make_shared<ReceiptStore>(std::nullopt);
  std::shared_ptr<FakeTrashEmptier> emptier = std::make_shared<FakeTrashEmptier>();
  std::shared_ptr<FakeNotifier> notifier = std::make_shared<FakeNotifier>();
  std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(defaults);
  std::shared_ptr<PickupCoordinator> pickup;
  // Shared with the controller, so a test can change the screens while it runs.
  std::shared_ptr<FakeScreens> screens = std::make_shared<FakeScreens>(oneScreen());
  std::shared_ptr<FakeWorkspace> workspace = std::make_shared<FakeWorkspace>();
  std::shared_ptr<const ui::AssetCatalog> assets =
      ui::AssetCatalog::load(Resources::main().folder("assets"));

  // These three are owned by the controller's side. They are null before desktop() runs and must
  // not be used once the controller has released the fakes.
  FakeStatusItem* statusItem = nullptr;
  FakeOutsideClickMonitor* outsideClicks = nullptr;
  FakePanelWindow* panel = nullptr;
  int updateChecks = 0;
  int quits = 0;
};

}  // namespace bramblet::testing
