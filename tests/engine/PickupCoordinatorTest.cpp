#include <gtest/gtest.h>

#include "CoordinatorFixture.h"
#include "engine/PickupCoordinator.h"

namespace bramblet {
namespace {

using testing::CoordinatorTest;
using testing::june;
using testing::trashItem;
using ConfirmRequest = PickupCoordinator::ConfirmRequest;

const Date pickup = june(4, 7, 0);
const Date nextWeek = june(11, 7, 0);

std::vector<TrashItem> twoItems() {
  return {trashItem("report.pdf", 1'500'000), trashItem("cat.jpg", 500'000, PileKind::photo)};
}

TEST_F(CoordinatorTest, ScheduledPickupRunsItsWholeRoad) {
  provider->trashItems = twoItems();
  setNow(pickup.addingTimeInterval(30));
  logCoordinator();
  check();

  EXPECT_EQ(log,
            (testing::EventLog{
                "read items", "emptying", "no request", "truck", "empty", "handled, receipts 1",
                "picked up scheduled", "dot", "cancel pickupReady", "cancel overLimit",
                "release emptied", "read summary", "read items", "emptying done", "post pickedUp",
                "cancel nightBefore",  // the can is empty now
            }));
  ASSERT_EQ(receipts->receipts.get().size(), 1u);
  const Receipt& receipt = receipts->receipts.get().front();
  EXPECT_EQ(receipt.number, 1);
  EXPECT_EQ(receipt.kind, Receipt::Kind::pickedUp);
  EXPECT_EQ(receipt.date, pickup.addingTimeInterval(30));
  EXPECT_EQ(receipt.lines,
            (std::vector<Receipt::Line>{{"Documents", 1, 1'500'000}, {"Images", 1, 500'000}}));
  EXPECT_EQ(receipt.totalCount, 2);
  EXPECT_EQ(receipt.totalBytes, 2'000'000);
  EXPECT_EQ(receipt.nextPickup, nextWeek);
  EXPECT_EQ(ReceiptStore(receipts->url()).receipts.get(), receipts->receipts.get())
      << "saved to its file";
  ASSERT_EQ(emptier->confirmations.size(), 1u);
  EXPECT_EQ(
      emptier->confirmations[0],
      (EmptyConfirmation{.count = 2, .bytes = 2'000'000, .at = pickup.addingTimeInterval(30)}));
  EXPECT_EQ(state->lastHandled(), pickup);
  EXPECT_TRUE(state->showsDot());
  EXPECT_FALSE(coordinator->confirmRequest.get());
  EXPECT_FALSE(coordinator->isEmptying.get());
  EXPECT_EQ(posted(Notice::Kind::pickedUp),
            (Notice{.kind = Notice::Kind::pickedUp,
                    .title = "Picked up 2 MB",
                    .body = "2 items, 2 MB went out with the truck. The receipt is in History.",
                    .fireDate = std::nullopt}));

  log.clear();
  provider->trashItems = twoItems();
  check();
  EXPECT_EQ(log, (testing::EventLog{"cancel nightBefore"})) << "handled: the next check waits";
}

TEST_F(CoordinatorTest, OneItemIsCountedInTheSingular) {
  provider->trashItems = {trashItem("a", 999)};
  setNow(pickup);
  check();
  ASSERT_TRUE(posted(Notice::Kind::pickedUp));
  EXPECT_EQ(posted(Notice::Kind::pickedUp)->body,
            "1 item, 1 KB went out with the truck. The receipt is in History.");
}

TEST_F(CoordinatorTest, AnEmptyCanAtPickupIsMarkedHandledWithoutAReceipt) {
  setNow(pickup.addingTimeInterval(60));
  check();
  EXPECT_EQ(log, (testing::EventLog{"read items", "handled, receipts 0", "cancel nightBefore"}));
  EXPECT_EQ(state->lastHandled(), pickup);
  EXPECT_FALSE(state->showsDot());
}

TEST_F(CoordinatorTest, DeniedPermissionRetriesUntilTheWindowCloses) {
  const struct {
    double grantedAfter;
    bool emptied;
  } cases[] = {{3 * 86'400, true}, {518'399, true}, {518'400, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grantedAfter);
    state->setLastHandled(std::nullopt);
    emptier->confirmations.clear();
    provider->trashItems = twoItems();
    provider->permissionState = AutomationPermission::denied;
    setNow(pickup.addingTimeInterval(60));
    check();
    EXPECT_EQ(monitor->status.get(), TrashMonitor::Status::denied());
    EXPECT_FALSE(state->lastHandled()) << "nothing is marked";
    EXPECT_TRUE(emptier->confirmations.empty());

    provider->permissionState = AutomationPermission::granted;
    setNow(pickup.addingTimeInterval(c.grantedAfter));
    check();
    EXPECT_EQ(emptier->confirmations.size(), c.emptied ? 1u : 0u);
    EXPECT_EQ(state->lastHandled(), c.emptied ? std::optional(pickup) : std::nullopt);
  }
}

TEST_F(CoordinatorTest, AFinderFailurePutsTheRequestBackForTheUser) {
  provider->trashItems = twoItems();
  emptier->failure = TrashProviderError::finder("Finder got an error.");
  setNow(pickup.addingTimeInterval(60));
  logCoordinator();
  check();

  const ConfirmRequest request{.count = 2, .bytes = 2'000'000, .pickup = pickup};
  EXPECT_EQ(coordinator->confirmRequest.get(), request);
  EXPECT_EQ(log,
            (testing::EventLog{"read items", "emptying", "no request", "truck", "empty",
                               "release full", "request 2", "emptying done", "post nightBefore"}));
  EXPECT_TRUE(receipts->receipts.get().empty());
  EXPECT_FALSE(state->lastHandled());
  EXPECT_FALSE(posted(Notice::Kind::pickedUp));
  EXPECT_FALSE(coordinator->isEmptying.get());

  // Later checks still find the pickup due, but leave it to the user.
  emptier->failure.reset();
  log.clear();
  setNow(pickup.addingTimeInterval(3600));
  check();
  EXPECT_EQ(log, (testing::EventLog{"post nightBefore"})) << "no read, no empty";
  EXPECT_EQ(coordinator->confirmRequest.get(), request);
}

TEST_F(CoordinatorTest, CancellingAFailedPickupMarksItHandled) {
  provider->trashItems = twoItems();
  emptier->failure = TrashProviderError::finder("Finder got an error.");
  setNow(pickup.addingTimeInterval(60));
  check();

  coordinator->cancelConfirmation();
  EXPECT_FALSE(coordinator->confirmRequest.get());
  EXPECT_EQ(state->lastHandled(), pickup);
  EXPECT_EQ(notifier->cancelled.back(), Notice::Kind::pickupReady);
  EXPECT_TRUE(receipts->receipts.get().empty());

  emptier->failure.reset();
  check();
  EXPECT_EQ(emptier->confirmations.size(), 1u) << "only the failed attempt";
}

TEST_F(CoordinatorTest, ConfirmingAFailedPickupEmptiesWithoutANotice) {
  provider->trashItems = twoItems();
  emptier->failure = TrashProviderError::finder("Finder got an error.");
  setNow(pickup.addingTimeInterval(60));
  check();

  emptier->failure.reset();
  runTask(loop, coordinator->confirm());
  EXPECT_EQ(emptier->confirmations.size(), 2u);
  EXPECT_EQ(receipts->receipts.get().size(), 1u);
  EXPECT_EQ(state->lastHandled(), pickup);
  EXPECT_FALSE(coordinator->confirmRequest.get());
  EXPECT_EQ(countOf("picked up scheduled"), 1u);
  EXPECT_FALSE(posted(Notice::Kind::pickedUp));
}

TEST_F(CoordinatorTest, ConfirmDoesNotEmptyWhileReadingTheTrashFails) {
  provider->trashItems = twoItems();
  emptier->failure = TrashProviderError::finder("Finder got an error.");
  setNow(pickup.addingTimeInterval(60));
  check();

  emptier->failure.reset();
  provider->readError = TrashProviderError::finder("Finder isn't running.");
  refreshItems();
  runTask(loop, coordinator->confirm());
  EXPECT_EQ(emptier->confirmations.size(), 1u) << "only the failed attempt";
  EXPECT_EQ(coordinator->confirmRequest.get(),
            (ConfirmRequest{.count = 2, .bytes = 2'000'000, .pickup = pickup}));
  EXPECT_FALSE(coordinator->isEmptying.get());
  EXPECT_EQ(countOf("truck"), 1u);
}

TEST_F(CoordinatorTest, AnOnDemandEmptyLeavesTheScheduledPickupDue) {
  setNow(june(3, 12, 0));
  fillTrash(twoItems());
  coordinator->reviewNow();
  EXPECT_EQ(coordinator->confirmRequest.get(),
            (ConfirmRequest{.count = 2, .bytes = 2'000'000, .pickup = std::nullopt}));
  runTask(loop, coordinator->confirm());
  EXPECT_EQ(receipts->receipts.get().size(), 1u);
  EXPECT_TRUE(state->showsDot());
  EXPECT_FALSE(state->lastHandled());
  EXPECT_EQ(countOf("picked up on demand"), 1u);
  EXPECT_FALSE(posted(Notice::Kind::pickedUp));

  provider->trashItems = twoItems();
  setNow(pickup);
  check();
  EXPECT_EQ(emptier->confirmations.size(), 2u);
  EXPECT_EQ(state->lastHandled(), pickup);
}

TEST_F(CoordinatorTest, ReviewOnlyAsksWhenTheCanHoldsItemsAndReadingWorks) {
  setNow(june(3, 12, 0));
  coordinator->reviewNow();
  EXPECT_FALSE(coordinator->confirmRequest.get()) << "empty can";

  fillTrash(twoItems());
  provider->readError = TrashProviderError::finder("Finder isn't running.");
  refreshItems();
  coordinator->reviewNow();
  EXPECT_FALSE(coordinator->confirmRequest.get()) << "reading failed";
}

TEST_F(CoordinatorTest, ReviewingReplacesAFailedRequestButKeepsItsPickup) {
  provider->trashItems = twoItems();
  emptier->failure = TrashProviderError::finder("Finder got an error.");
  setNow(pickup.addingTimeInterval(60));
  check();

  fillTrash({trashItem("a", 10), trashItem("b", 20), trashItem("c", 30)});
  coordinator->reviewNow();
  EXPECT_EQ(coordinator->confirmRequest.get(),
            (ConfirmRequest{.count = 3, .bytes = 60, .pickup = pickup}));
}

TEST_F(CoordinatorTest, AStaleRequestNeverMovesLastHandledBackwards) {
  const Date lastWeek = testing::localTime(testing::utcCalendar, 2024, 5, 28, 7, 0);
  for (bool confirm : {false, true}) {
    SCOPED_TRACE(confirm ? "confirm" : "cancel");
    setNow(june(5, 12, 0));
    fillTrash(twoItems());
    state->setLastHandled(pickup);
    coordinator->confirmRequest.set(ConfirmRequest{.count = 2, .bytes = 10, .pickup = lastWeek});
    if (confirm) {
      runTask(loop, coordinator->confirm());
    } else {
      coordinator->cancelConfirmation();
    }
    EXPECT_EQ(state->lastHandled(), pickup);
  }
}

TEST_F(CoordinatorTest, MarkingTheMostRecentPickupHandledMovesOnlyForwardOrBackFromTheFuture) {
  const Date now = june(5, 12, 0);  // the most recent pickup is Tuesday's
  const struct {
    const char* what;
    std::optional<Date> handled;
    Date expected;
  } cases[] = {
      {"nothing recorded", std::nullopt, pickup},
      {"last week's", testing::localTime(testing::utcCalendar, 2024, 5, 28, 7, 0), pickup},
      {"this very pickup", pickup, pickup},
      {"a moment after it (the time was changed)", june(4, 9, 30), june(4, 9, 30)},
      {"now itself", now, now},
      {"a minute ahead of now", now.addingTimeInterval(60), pickup},
      {"a year ahead", testing::localTime(testing::utcCalendar, 2025, 6, 3, 7, 0), pickup},
  };
  setNow(now);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    state->setLastHandled(c.handled);
    coordinator->markMostRecentPickupHandled();
    EXPECT_EQ(state->lastHandled(), c.expected);
  }
}

TEST_F(CoordinatorTest, AHandledPickupInTheFutureIsCorrectedSoTheNextComesOnTimeAndNoneTwice) {
  // Handled under a clock that ran a year ahead; now it is right again, after Tuesday's.
  const Date aYearAhead = testing::localTime(testing::utcCalendar, 2025, 6, 3, 7, 0);
  for (bool starting : {true, false}) {
    SCOPED_TRACE(starting ? "at start" : "at a check");
    setNow(june(4, 9, 0));
    provider->trashItems = twoItems();
    state->setLastHandled(aYearAhead);
    if (starting) {
      coordinator->start();
      EXPECT_EQ(state->lastHandled(), pickup);
      loop.runUntilIdle();
    } else {
      check();
    }
    EXPECT_EQ(state->lastHandled(), pickup);
    EXPECT_TRUE(emptier->confirmations.empty()) << "Tuesday's pickup counts as handled";

    setNow(nextWeek.addingTimeInterval(30));
    check();
    check();
    EXPECT_EQ(emptier->confirmations.size(), 1u) << "next week's comes, once";
    EXPECT_EQ(state->lastHandled(), nextWeek);
    emptier->confirmations.clear();
    coordinator = makeCoordinator();
  }
}

TEST_F(CoordinatorTest, ASkippedPickupFilesASkipReceipt) {
  setNow(june(3, 12, 0));
  fillTrash(twoItems());
  coordinator->skipThisWeek();
  EXPECT_EQ(state->skipped(), pickup);
  EXPECT_TRUE(coordinator->isUpcomingSkipped());

  log.clear();
  setNow(pickup.addingTimeInterval(45));
  check();
  ASSERT_EQ(receipts->receipts.get().size(), 1u);
  const Receipt& receipt = receipts->receipts.get().front();
  EXPECT_EQ(receipt.kind, Receipt::Kind::skipped);
  EXPECT_EQ(receipt.date, pickup) << "dated at the skipped time, to the second";
  EXPECT_TRUE(receipt.lines.empty());
  EXPECT_EQ(receipt.totalCount, 2);
  EXPECT_EQ(receipt.totalBytes, 2'000'000);
  EXPECT_EQ(receipt.nextPickup, nextWeek);
  EXPECT_EQ(state->lastHandled(), pickup);
  EXPECT_FALSE(state->skipped());
  EXPECT_TRUE(state->showsDot());
  EXPECT_TRUE(emptier->confirmations.empty());
  EXPECT_EQ(countOf("truck"), 0u);
  EXPECT_EQ(countOf("read items"), 0u);
  EXPECT_FALSE(posted(Notice::Kind::pickedUp));
}

TEST_F(CoordinatorTest, ASkipMadeAfterThePickupTimeSkipsTheFollowingWeek) {
  setNow(pickup.addingTimeInterval(60));
  coordinator->skipThisWeek();
  EXPECT_EQ(state->skipped(), nextWeek);
}

TEST_F(CoordinatorTest, PausedOrNotSetUpYetNothingIsCarriedOut) {
  const struct {
    const char* name;
    bool* flag;
    bool held;
  } cases[] = {{"paused", &paused, true}, {"first run not complete", &firstRunComplete, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    state->setLastHandled(std::nullopt);
    emptier->confirmations.clear();
    provider->trashItems = twoItems();
    *c.flag = c.held;
    setNow(pickup.addingTimeInterval(60));
    check();
    EXPECT_TRUE(emptier->confirmations.empty());
    EXPECT_FALSE(state->lastHandled());

    *c.flag = !c.held;
    setNow(pickup.addingTimeInterval(86'400));
    check();
    EXPECT_EQ(emptier->confirmations.size(), 1u) << "due again within six days";
  }
}

// While Finder is being read another task can run; what it changed decides.
TEST_F(CoordinatorTest, APickupNoLongerDueAfterTheReadIsLeftAlone) {
  const struct {
    const char* name;
    std::function<void(CoordinatorTest&)> meanwhile;
  } cases[] = {
      {"paused", [](CoordinatorTest& t) { t.paused = true; }},
      {"handled", [](CoordinatorTest& t) { t.state->setLastHandled(pickup); }},
      {"asked about",
       [](CoordinatorTest& t) {
         t.coordinator->confirmRequest.set(
             ConfirmRequest{.count = 1, .bytes = 1, .pickup = pickup});
       }},
      {"the pickup moved", [](CoordinatorTest& t) { t.schedule->setHour(8); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    paused = false;
    state->setLastHandled(std::nullopt);
    schedule->setHour(7);
    coordinator->confirmRequest.set(std::nullopt);
    provider->trashItems = twoItems();
    setNow(pickup.addingTimeInterval(60));
    provider->itemsGate.closed = true;
    startCheck();
    ASSERT_EQ(provider->itemsGate.waitingCount(), 1u);

    c.meanwhile(*this);
    provider->itemsGate.open();
    loop.runUntilIdle();
    EXPECT_TRUE(emptier->confirmations.empty());
    EXPECT_EQ(countOf("truck"), 0u);
  }
}

TEST_F(CoordinatorTest, ChecksDuringALongEmptyWaitAndThenDecideAfresh) {
  provider->trashItems = twoItems();
  setNow(pickup.addingTimeInterval(60));
  emptier->gate.closed = true;
  startCheck();
  ASSERT_TRUE(coordinator->isEmptying.get());

  // Two more checks and new items arriving while Finder empties.
  spawn(loop, coordinator->check());
  spawn(loop, coordinator->check());
  loop.runUntilIdle();
  provider->trashItems.push_back(trashItem("late.txt", 5));
  emptier->gate.open();
  loop.runUntilIdle();

  EXPECT_EQ(emptier->confirmations.size(), 1u);
  EXPECT_EQ(receipts->receipts.get().size(), 1u) << "one receipt for the one pickup";
  EXPECT_EQ(countOf("read items"), 2u) << "the pickup's read and the refresh after it";
  EXPECT_EQ(countOf("post pickedUp"), 1u);
  EXPECT_FALSE(coordinator->isEmptying.get());
}

TEST_F(CoordinatorTest, TicksDuringAHangingReadAreFoldedIntoOneFreshCheck) {
  provider->trashItems = twoItems();
  setNow(pickup.addingTimeInterval(30));
  provider->itemsGate.closed = true;
  coordinator->start();
  loop.runUntilIdle();
  loop.advance(600);
  wakes->wake();
  EXPECT_EQ(provider->itemsGate.waitingCount(), 1u);

  provider->itemsGate.open();
  loop.runUntilIdle();
  EXPECT_EQ(emptier->confirmations.size(), 1u);
  EXPECT_EQ(countOf("cancel nightBefore"), 2u) << "the held check and one fresh one";
}

TEST_F(CoordinatorTest, ASecondEmptyDuringALongOneDoesNothing) {
  provider->trashItems = twoItems();
  setNow(pickup.addingTimeInterval(60));
  emptier->gate.closed = true;
  startCheck();

  // "Empty Trash now" or the notification's "Empty now" while Finder empties: no request
  // that would outlive the empty with its old totals.
  coordinator->reviewNow();
  EXPECT_FALSE(coordinator->confirmRequest.get());
  runTask(loop, coordinator->confirm());
  EXPECT_EQ(emptier->confirmations.size(), 0u) << "the first is still held";
  EXPECT_EQ(countOf("empty"), 1u);

  emptier->gate.open();
  loop.runUntilIdle();
  EXPECT_EQ(emptier->confirmations.size(), 1u);
  EXPECT_FALSE(coordinator->confirmRequest.get()) << "nothing left to empty again";
  EXPECT_EQ(receipts->receipts.get().size(), 1u);
}

Task<void> logWhenDone(Task<void> work, testing::EventLog* log, std::string event) {
  co_await std::move(work);
  log->push_back(std::move(event));
}

// Quitting waits on it: nothing of a pickup may be cut off, nor an empty started meanwhile.
TEST_F(CoordinatorTest, FinishingWorkWaitsForTheEmptyItsNoticeAndTheirDelivery) {
  provider->trashItems = twoItems();
  setNow(pickup.addingTimeInterval(60));
  emptier->gate.closed = true;
  notifier->deliveryGate.closed = true;
  startCheck();
  spawn(loop, logWhenDone(coordinator->finishWork(), &log, "work finished"));
  emptier->gate.open();
  loop.runUntilIdle();
  EXPECT_EQ(countOf("post pickedUp"), 1u);
  EXPECT_EQ(countOf("work finished"), 0u) << "the notice is still on its way";

  // While it is delivered the user confirms an empty of new items: that one is waited for too.
  fillTrash(twoItems());
  coordinator->reviewNow();
  emptier->gate.closed = true;
  spawn(loop, coordinator->confirm());
  loop.runUntilIdle();
  ASSERT_TRUE(coordinator->isEmptying.get());
  notifier->deliveryGate.open();
  loop.runUntilIdle();
  EXPECT_EQ(countOf("work finished"), 0u);

  emptier->gate.open();
  loop.runUntilIdle();
  EXPECT_EQ(countOf("work finished"), 1u);
  EXPECT_EQ(receipts->receipts.get().size(), 2u);
  EXPECT_EQ(log.back(), "work finished");

  // With nothing under way it finishes on the next turn.
  log.clear();
  runTask(loop, coordinator->finishWork());
  EXPECT_TRUE(log.empty());
}

TEST_F(CoordinatorTest, StartChecksAtOnceEveryMinuteAndOnWake) {
  setNow(june(5, 12, 0));  // nothing due: every check ends with the reminder withdrawn
  coordinator->start();
  loop.runUntilIdle();
  EXPECT_EQ(countOf("cancel nightBefore"), 1u);

  loop.advance(59);
  EXPECT_EQ(countOf("cancel nightBefore"), 1u);
  loop.advance(1);
  EXPECT_EQ(countOf("cancel nightBefore"), 2u);
  loop.advance(120);
  EXPECT_EQ(countOf("cancel nightBefore"), 4u);

  wakes->wake();
  loop.runUntilIdle();
  EXPECT_EQ(countOf("cancel nightBefore"), 5u);

  coordinator.reset();
  loop.advance(60);
  wakes->wake();
  loop.runUntilIdle();
  EXPECT_EQ(countOf("cancel nightBefore"), 5u) << "nothing once the coordinator is gone";
}

TEST_F(CoordinatorTest, AMissingDependencyIsRefused) {
  auto dependencies = PickupCoordinator::Dependencies{.schedule = schedule,
                                                      .state = state,
                                                      .monitor = monitor,
                                                      .receipts = receipts,
                                                      .emptier = emptier,
                                                      .notifier = notifier,
                                                      .isPaused = [] { return false; },
                                                      .remindsNightBefore = [] { return true; },
                                                      .isFirstRunComplete = {},
                                                      .now = [] { return Date(); },
                                                      .calendar = calendar,
                                                      .loop = &loop,
                                                      .wakes = nullptr};
  EXPECT_THROW(PickupCoordinator{dependencies}, std::invalid_argument);
}

class NewYorkCoordinatorTest : public CoordinatorTest {
 protected:
  NewYorkCoordinatorTest() : CoordinatorTest(Calendar("en_US", "America/New_York")) {}
};

// Minute by minute through a clock change: each week's pickup happens once, at its first
// existing moment, and the week after the change too.
TEST_F(NewYorkCoordinatorTest, PickupsAcrossAClockChangeHappenOnceEach) {
  const struct {
    int month, day, hour, minute;
    std::vector<Date> expected;
  } cases[] = {
      // 02:30 does not exist on the 10th of March: it moves to 03:00.
      {3,
       10,
       2,
       30,
       {testing::localTime(calendar, 2024, 3, 10, 3, 0),
        testing::localTime(calendar, 2024, 3, 17, 2, 30)}},
      // 01:30 comes twice on the 3rd of November: the first one.
      {11,
       3,
       1,
       30,
       {testing::localTime(calendar, 2024, 11, 3, 1, 30),
        testing::localTime(calendar, 2024, 11, 10, 1, 30)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.month);
    coordinator = makeCoordinator();
    emptier->confirmations.clear();
    state->setLastHandled(std::nullopt);
    schedule->setWeekday(1);
    schedule->setHour(c.hour);
    schedule->setMinute(c.minute);
    // Refill the can after every empty, so that a second empty would show.
    coordinator->onPickedUp = [this](bool) { provider->trashItems = {trashItem("again", 1)}; };
    provider->trashItems = {trashItem("first", 1)};
    setNow(testing::localTime(calendar, 2024, c.month, c.day - 1, 12, 0));
    coordinator->start();
    loop.advance(8 * 86'400);

    std::vector<Date> emptiedAt;
    for (const auto& confirmation : emptier->confirmations) emptiedAt.push_back(confirmation.at);
    EXPECT_EQ(emptiedAt, c.expected);
  }
}

}  // namespace
}  // namespace bramblet
