/*
 * Builds a panel over a real schedule, settings, monitor, receipt store and coordinator, with
 * fakes for the Trash provider, the emptier, the notifier and the menu. Time and asynchronous work
 * stand still until a test assigns clock or runs loop. A test sets the published values of the
 * monitor and the stores, then asks the panel what it shows or reads the call counters. Dates are
 * made in UTC, so results don't depend on the machine's time zone.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/FakeNotifier.h"
#include "engine/FakeTrashEmptier.h"
#include "engine/FakeTrashProvider.h"
#include "panel/PanelView.h"
#include "platform/async/ManualRunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/Uuid.h"
#include "platform/desktop/PopupMenu.h"
#include "support/LocalTime.h"

namespace bramblet::testing {

// June 2024 in UTC: the pickup is Tuesday the 4th at 07:00, its eve Monday the 3rd.
inline const Calendar utc("en_US", "UTC");
inline Date june(int day, int hour, int minute) {
  return localTime(utc, 2024, 6, day, hour, minute);
}
inline const Date thursday = june(6, 12, 0);

inline TrashMonitor::Status statusOf(TrashMonitor::Status::Kind kind) {
  using Status = TrashMonitor::Status;
  // There is no default case, so a compiler that checks enum switches can point out a kind added
  // later. The failed case leaves the switch for the return at the end.
  switch (kind) {
    case Status::Kind::loading:
      return Status::loading();
    case Status::Kind::ready:
      return Status::ready();
    case Status::Kind::needsPermission:
      return Status::needsPermission();
    case Status::Kind::denied:
      return Status::denied();
    case Status::Kind::failed:
      break;
  }
  return Status::failed("Finder said no");
}

// The id is new on each call, but number stays 1 unless given, so a test whose receipts must
// differ in number has to pass it.
inline Receipt receipt(Date date, Receipt::Kind kind = Receipt::Kind::pickedUp,
                       std::int64_t number = 1) {
  Receipt r;
  r.id = Uuid::random();
  r.number = number;
  r.date = date;
  r.kind = kind;
  return r;
}

// The panel over real engine objects on a manual loop, with actions that count their calls
// and a menu that records what it showed; tests set the published values.
class PanelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Weekday 3 is Tuesday, counted from Sunday as 1. A derived fixture that overrides SetUp must
    // call this one to get the schedule and limits set here.
    schedule->setWeekday(3);
    schedule->setHour(7);
    schedule->setMinute(0);
    schedule->setSizeLimitGB(5);
    schedule->setItemLimit(100);
    monitor->status.set(TrashMonitor::Status::ready());
  }
  // Sets the summary alone. The monitor's item list stays as it was, so a test that needs rows
  // sets items as well.
  void fill(std::int64_t count, std::int64_t bytes = 1'000, bool counting = false) {
    monitor->summary.set({count, bytes, counting});
  }

  struct Calls {
    int emptyNow = 0;
    int openTrash = 0;
    int checkForUpdates = 0;
    int openAutomationSettings = 0;
    int quit = 0;
  };
  PanelActions countingActions() {
    PanelActions actions;
    actions.emptyNow = [this] { ++calls.emptyNow; };
    // Does nothing but is not null: the panel disables the skip control when this action is
    // missing.
    actions.skipThisWeek = [] {};
    actions.openTrashInFinder = [this] { ++calls.openTrash; };
    actions.checkForUpdates = [this] { ++calls.checkForUpdates; };
    actions.showInFinder = [](const TrashItem&) {};
    actions.openAutomationSettings = [this] { ++calls.openAutomationSettings; };
    actions.quit = [this] { ++calls.quit; };
    return actions;
  }

  // Later initializers use earlier members, so the order matters: defaults comes before the
  // schedule and settings, and panel, which takes nearly everything else, comes last.
  InMemoryDefaults defaults;
  ManualRunLoop loop;
  // The monitor, coordinator and panel read this through lambdas, so an assignment counts from
  // their next call, but it notifies nobody.
  Date clock = thursday;
  Calls calls;
  std::shared_ptr<FakePopupMenu> menu = std::make_shared<FakePopupMenu>();
  std::shared_ptr<FakeTrashProvider> provider = std::make_shared<FakeTrashProvider>();
  std::shared_ptr<FakeTrashEmptier> emptier = std::make_shared<FakeTrashEmptier>();
  std::shared_ptr<PickupSchedule> schedule = std::make_shared<PickupSchedule>(defaults);
  std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(defaults);
  std::shared_ptr<TrashMonitor> monitor = std::make_shared<TrashMonitor>(
      provider, std::make_shared<FirstSeenStore>(std::nullopt), loop, [this] { return clock; },
      utc);
  std::shared_ptr<ReceiptStore> receipts = std::make_shared<ReceiptStore>(std::nullopt);
  std::shared_ptr<PickupCoordinator> coordinator = std::make_shared<PickupCoordinator>(
      PickupCoordinator::Dependencies{.schedule = schedule,
                                      .state = std::make_shared<PickupState>(defaults),
                                      .monitor = monitor,
                                      .receipts = receipts,
                                      .emptier = emptier,
                                      .notifier = std::make_shared<FakeNotifier>(),
                                      .isPaused = [this] { return settings->isPaused(); },
                                      .remindsNightBefore = [] { return true; },
                                      .isFirstRunComplete = [] { return true; },
                                      .now = [this] { return clock; },
                                      .calendar = utc,
                                      .loop = &loop,
                                      .wakes = nullptr});
  PanelView panel{schedule,
                  monitor,
                  receipts,
                  coordinator,
                  settings,
                  countingActions(),
                  loop,
                  [this] { return clock; },
                  [] { return utc; },
                  menu};
};

}  // namespace bramblet::testing
