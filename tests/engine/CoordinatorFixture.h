#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "CoordinatorFakes.h"
#include "support/LocalTime.h"
#include "engine/PickupCoordinator.h"
#include "platform/async/ManualRunLoop.h"
#include "support/TempDir.h"

namespace bramblet::testing {

// June 2024 in UTC: Monday the 3rd, Tuesday the 4th. The pickup is Tuesday 07:00.
inline const Calendar utcCalendar("en_US", "UTC");
inline Date june(int day, int hour, int minute, int second = 0) {
  return localTime(utcCalendar, 2024, 6, day, hour, minute, second);
}

inline TrashItem trashItem(std::string name, std::optional<std::int64_t> bytes,
                           PileKind kind = PileKind::document) {
  return {.id = "file:///trash/" + name, .name = name, .bytes = bytes, .kind = kind};
}

// A coordinator on a manual run loop whose clock moves with the loop's virtual time, with
// fake Trash, emptier and notifier that write into one event log.
class CoordinatorTest : public ::testing::Test {
 public:
  explicit CoordinatorTest(Calendar calendar = utcCalendar) : calendar(std::move(calendar)) {}

  void SetUp() override {
    schedule->setWeekday(3);
    schedule->setHour(7);
    schedule->setMinute(0);
    coordinator = makeCoordinator();
    coordinator->playTruckRun = [this] { log.push_back("truck"); };
    coordinator->releaseTruck = [this](bool emptied) {
      log.push_back(emptied ? "release emptied" : "release full");
    };
    coordinator->onPickedUp = [this](bool scheduled) {
      log.push_back(scheduled ? "picked up scheduled" : "picked up on demand");
    };
    coordinator->openPanel = [this] { log.push_back("open panel"); };
    watch.push_back(state->publishedLastHandled().subscribe([this](const auto&) {
      log.push_back("handled, receipts " + std::to_string(receipts->receipts.get().size()));
    }));
    watch.push_back(state->publishedShowsDot().subscribe([this](bool) { log.push_back("dot"); }));
  }

  std::shared_ptr<PickupCoordinator> makeCoordinator() {
    return std::make_shared<PickupCoordinator>(
        PickupCoordinator::Dependencies{.schedule = schedule,
                                        .state = state,
                                        .monitor = monitor,
                                        .receipts = receipts,
                                        .emptier = emptier,
                                        .notifier = notifier,
                                        .isPaused = [this] { return paused; },
                                        .remindsNightBefore = [this] { return reminders; },
                                        .isFirstRunComplete = [this] { return firstRunComplete; },
                                        .now = [this] { return clock(); },
                                        .calendar = calendar,
                                        .loop = &loop,
                                        .wakes = wakes});
  }

  // Writes the coordinator's own published changes into the log as well.
  void logCoordinator() {
    watch.push_back(coordinator->isEmptying.subscribe(
        [this](bool on) { log.push_back(on ? "emptying" : "emptying done"); }));
    watch.push_back(coordinator->confirmRequest.subscribe([this](const auto& request) {
      log.push_back(request ? "request " + std::to_string(request->count) : "no request");
    }));
  }

  Date clock() const { return base.addingTimeInterval(loop.now()); }
  void setNow(Date date) { base = date.addingTimeInterval(-loop.now()); }

  void check() { runTask(loop, coordinator->check()); }
  void refreshItems() { runTask(loop, monitor->refreshItems()); }
  void fillTrash(std::vector<TrashItem> items) {
    provider->trashItems = std::move(items);
    refreshItems();
  }
  // Starts a check and runs the loop until it waits (or is done).
  void startCheck() {
    spawn(loop, coordinator->check());
    loop.runUntilIdle();
  }

  std::size_t countOf(const std::string& event) const {
    return static_cast<std::size_t>(std::count(log.begin(), log.end(), event));
  }
  std::optional<Notice> posted(Notice::Kind kind) const {
    for (const Notice& notice : notifier->posted) {
      if (notice.kind == kind) return notice;
    }
    return std::nullopt;
  }

  Calendar calendar;
  ManualRunLoop loop;
  TempDir dir;
  EventLog log;
  Date base = june(4, 7, 0);
  bool paused = false;
  bool reminders = true;
  bool firstRunComplete = true;
  InMemoryDefaults defaults;
  std::shared_ptr<PickupSchedule> schedule = std::make_shared<PickupSchedule>(defaults);
  std::shared_ptr<PickupState> state = std::make_shared<PickupState>(defaults);
  std::shared_ptr<LoggingTrashProvider> provider = std::make_shared<LoggingTrashProvider>(log);
  std::shared_ptr<TrashMonitor> monitor = std::make_shared<TrashMonitor>(
      provider, std::make_shared<FirstSeenStore>(dir / "first-seen.json"), loop,
      [this] { return clock(); }, calendar);
  std::shared_ptr<ReceiptStore> receipts = std::make_shared<ReceiptStore>(dir / "receipts.json");
  std::shared_ptr<LoggingTrashEmptier> emptier =
      std::make_shared<LoggingTrashEmptier>(log, provider);
  std::shared_ptr<LoggingNotifier> notifier = std::make_shared<LoggingNotifier>(log);
  std::shared_ptr<FakeWakeSource> wakes = std::make_shared<FakeWakeSource>();
  std::shared_ptr<PickupCoordinator> coordinator;
  std::vector<Subscription> watch;
};

}  // namespace bramblet::testing
