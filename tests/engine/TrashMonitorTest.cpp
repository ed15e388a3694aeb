#include <gtest/gtest.h>

#include <fstream>

#include "engine/FakeTrashProvider.h"
#include "engine/TrashMonitor.h"
#include "engine/TrashProviderError.h"
#include "platform/async/Continuation.h"
#include "platform/async/ManualRunLoop.h"
#include "support/TempDir.h"

namespace bramblet {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;
using Status = TrashMonitor::Status;

TrashItem itemOf(std::string id, std::optional<std::int64_t> bytes = 10) {
  return {.id = std::move(id), .bytes = bytes};
}

std::vector<std::string> idsOf(const std::vector<TrashItem>& items) {
  std::vector<std::string> ids;
  for (const auto& item : items) ids.push_back(item.id);
  return ids;
}

// A monitor on a manual loop with a fake Trash and a fake clock.
class TrashMonitorTest : public ::testing::Test {
 protected:
  std::shared_ptr<TrashMonitor> makeMonitor(std::shared_ptr<TrashProvider> reader) {
    return std::make_shared<TrashMonitor>(
        std::move(reader), std::make_shared<FirstSeenStore>(storeFile), loop,
        [this] { return now; }, Calendar("en_US", "UTC"));
  }
  void refreshSummary() { runTask(loop, monitor->refreshSummary()); }
  void refreshItems() { runTask(loop, monitor->refreshItems()); }

  TempDir dir;
  fs::path storeFile = dir / "Bramblet" / "first-seen.json";
  ManualRunLoop loop;
  Date now{800000000};
  std::shared_ptr<FakeTrashProvider> provider = std::make_shared<FakeTrashProvider>();
  std::shared_ptr<TrashMonitor> monitor = makeMonitor(provider);
};

TEST_F(TrashMonitorTest, PermissionDecidesWhichScriptsRun) {
  const struct {
    AutomationPermission permission;
    int summaryFetches;
    Status afterSummary;
    int itemFetches;
    Status afterItems;
  } cases[] = {
      // Undecided: the summary never prompts; the item read may (the fake then refuses).
      {AutomationPermission::notDetermined, 0, Status::needsPermission(), 1, Status::denied()},
      {AutomationPermission::denied, 0, Status::denied(), 0, Status::denied()},
      {AutomationPermission::granted, 1, Status::ready(), 1, Status::ready()},
      {AutomationPermission::unavailable, 1, Status::denied(), 1, Status::denied()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.permission));
    provider = std::make_shared<FakeTrashProvider>();
    provider->permissionState = c.permission;
    provider->trashItems = {itemOf("file:///a")};
    monitor = makeMonitor(provider);

    refreshSummary();
    EXPECT_EQ(provider->summaryFetches, c.summaryFetches);
    EXPECT_EQ(monitor->status.get(), c.afterSummary);
    refreshItems();
    EXPECT_EQ(provider->itemFetches, c.itemFetches);
    EXPECT_EQ(monitor->status.get(), c.afterItems);
  }
}

TEST_F(TrashMonitorTest, AskingForPermissionLetsTheNextSummaryRead) {
  const struct {
    AutomationPermission before;
    AutomationPermission answer;
    Status afterSummary;
  } cases[] = {
      {AutomationPermission::notDetermined, AutomationPermission::granted, Status::ready()},
      {AutomationPermission::denied, AutomationPermission::denied, Status::denied()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.before));
    provider->permissionState = c.before;
    Task<AutomationPermission> asking = monitor->requestPermission();
    monitor.reset();  // the request keeps the provider it asks
    EXPECT_EQ(runTask(loop, std::move(asking)), c.answer);
    monitor = makeMonitor(provider);
    refreshSummary();
    EXPECT_EQ(monitor->status.get(), c.afterSummary);
  }
}

TEST_F(TrashMonitorTest, FailuresKeepTheLastGoodValues) {
  provider->trashItems = {itemOf("file:///a", 5), itemOf("file:///b", std::nullopt)};
  refreshItems();
  auto items = monitor->items.get();
  auto summary = monitor->summary.get();
  EXPECT_EQ(summary, (TrashSummary{2, 5, true}));

  provider->trashItems.clear();
  const struct {
    TrashProviderError error;
    Status expected;
  } cases[] = {
      {TrashProviderError::finder("Finder didn't answer"), Status::failed("Finder didn't answer")},
      {TrashProviderError::notPermitted(), Status::denied()},
  };
  for (const auto& c : cases) {
    provider->readError = c.error;
    for (bool itemRead : {false, true}) {
      itemRead ? refreshItems() : refreshSummary();
      EXPECT_EQ(monitor->status.get(), c.expected) << c.error.what();
      EXPECT_EQ(monitor->items.get(), items);
      EXPECT_EQ(monitor->summary.get(), summary);
    }
  }
}

TEST_F(TrashMonitorTest, AnEmptySummaryEmptiesTheItemsAndTheFile) {
  provider->trashItems = {itemOf("file:///a"), itemOf("file:///b")};
  refreshItems();
  ASSERT_EQ(monitor->items.get().size(), 2u);

  provider->trashItems.clear();
  refreshSummary();
  EXPECT_TRUE(monitor->items.get().empty());
  EXPECT_EQ(monitor->summary.get(), TrashSummary{});
  EXPECT_EQ(monitor->status.get(), Status::ready());
  std::ifstream in(storeFile);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "{}");
}

TEST_F(TrashMonitorTest, ASummaryWithItemsLeavesTheListAsItWas) {
  provider->trashItems = {itemOf("file:///a")};
  refreshItems();
  provider->trashItems.push_back(itemOf("file:///b"));
  refreshSummary();
  EXPECT_EQ(monitor->summary.get().count, 2);
  EXPECT_EQ(idsOf(monitor->items.get()), (std::vector<std::string>{"file:///a"}));
}

TEST_F(TrashMonitorTest, ReadsPublishTheStatusLast) {
  std::vector<std::string> order;
  auto summaries = monitor->summary.subscribe([&](const auto&) { order.push_back("summary"); });
  auto items = monitor->items.subscribe([&](const auto&) { order.push_back("items"); });
  auto statuses = monitor->status.subscribe([&](const auto&) { order.push_back("status"); });
  using Order = std::vector<std::string>;

  provider->trashItems = {itemOf("file:///a")};
  refreshItems();
  EXPECT_EQ(order, (Order{"items", "summary", "status"}));
  order.clear();
  refreshSummary();
  EXPECT_EQ(order, (Order{"summary", "status"}));
  order.clear();
  provider->trashItems.clear();
  refreshSummary();
  EXPECT_EQ(order, (Order{"summary", "items", "status"})) << "an empty can also empties the items";
}

TEST_F(TrashMonitorTest, FirstSeenDatesSurviveARelaunchAndRenewOnReturn) {
  provider->trashItems = {itemOf("file:///a"), itemOf("file:///b")};
  refreshItems();
  Date firstRead = now;
  for (const auto& item : monitor->items.get()) EXPECT_EQ(item.firstSeen, firstRead);

  // Relaunch a day later with a fresh monitor and store on the same file.
  now = now.addingTimeInterval(86400);
  monitor = makeMonitor(provider);
  refreshItems();
  for (const auto& item : monitor->items.get()) EXPECT_EQ(item.firstSeen, firstRead);

  provider->trashItems = {itemOf("file:///b")};
  refreshItems();
  now = now.addingTimeInterval(60);
  provider->trashItems = {itemOf("file:///a"), itemOf("file:///b")};
  refreshItems();
  EXPECT_EQ(monitor->items.get()[0].firstSeen, now) << "came back: a new date";
  EXPECT_EQ(monitor->items.get()[1].firstSeen, firstRead);
}

TEST_F(TrashMonitorTest, ApplyKeepsADateTheItemAlreadyHas) {
  TrashItem dated = itemOf("file:///dated");
  dated.firstSeen = Date(5);
  monitor->apply({dated, itemOf("file:///new")});
  EXPECT_EQ(monitor->items.get()[0].firstSeen, Date(5));
  EXPECT_EQ(monitor->items.get()[1].firstSeen, now);
}

TEST_F(TrashMonitorTest, ThePollReadsAtOnceThenEveryThreeMinutesWhileTheMonitorLives) {
  monitor->start();
  loop.runUntilIdle();
  EXPECT_EQ(provider->summaryFetches, 1);
  loop.advance(179);
  EXPECT_EQ(provider->summaryFetches, 1);
  loop.advance(1);
  EXPECT_EQ(provider->summaryFetches, 2);
  loop.advance(360);
  EXPECT_EQ(provider->summaryFetches, 4);

  monitor->start();  // a second start replaces the timer rather than adding one
  loop.advance(180);
  EXPECT_EQ(provider->summaryFetches, 6);

  monitor.reset();
  loop.advance(360);
  EXPECT_EQ(provider->summaryFetches, 6);
}

TEST_F(TrashMonitorTest, OldestAgeCountsWholeCalendarDays) {
  EXPECT_FALSE(monitor->oldestItemAgeDays().has_value());
  const struct {
    double hoursAgo;
    int days;
  } cases[] = {{23, 0}, {30, 1}, {-5, 0}};
  for (const auto& c : cases) {
    TrashItem item = itemOf("file:///a");
    item.firstSeen = now.addingTimeInterval(-c.hoursAgo * 3600);
    monitor->apply({itemOf("file:///fresh"), item});
    EXPECT_EQ(monitor->oldestItemAgeDays(), c.days) << c.hoursAgo;
  }
}

// A reader whose answers come only when the test gives them.
class HeldTrashProvider : public TrashProvider {
 public:
  std::vector<Continuation<std::vector<TrashItem>>> pending;

  AutomationPermission permission() const override { return AutomationPermission::granted; }
  Task<AutomationPermission> requestPermission() override {
    co_return AutomationPermission::granted;
  }
  Task<TrashSummary> summary() override { co_return TrashSummary{}; }
  Task<std::vector<TrashItem>> items() override {
    auto hold = [this](Continuation<std::vector<TrashItem>> answer) { pending.push_back(answer); };
    std::vector<TrashItem> read = co_await suspendWith<std::vector<TrashItem>>(hold);
    co_return read;
  }
};

TEST_F(TrashMonitorTest, OverlappingRefreshesLeaveTheLaterFinishersResult) {
  auto held = std::make_shared<HeldTrashProvider>();
  monitor = makeMonitor(held);
  spawn(loop, monitor->refreshItems());
  spawn(loop, monitor->refreshItems());
  loop.runUntilIdle();
  ASSERT_EQ(held->pending.size(), 2u);

  held->pending[1].resume({itemOf("file:///second")});
  loop.runUntilIdle();
  EXPECT_EQ(idsOf(monitor->items.get()), (std::vector<std::string>{"file:///second"}));
  held->pending[0].resume({itemOf("file:///first"), itemOf("file:///other")});
  loop.runUntilIdle();
  EXPECT_EQ(idsOf(monitor->items.get()),
            (std::vector<std::string>{"file:///first", "file:///other"}));
  EXPECT_EQ(monitor->summary.get().count, 2);
}

}  // namespace
}  // namespace bramblet
