/*
 * Sets the models behind one panel (schedule, trash monitor, receipts, settings and coordinator)
 * and a clock variable, then checks what the panel derives from them, from can state and banner to
 * receipts. Several tests are tables whose rows run against the same fixture objects, so a row has
 * to set each input it depends on or it inherits the value of the row before. The later tests
 * cover how changes reach an observer, how soon a shown panel is evaluated again, and two parts
 * that need no fixture: the action closures and the tab titles.
 */
#include <gtest/gtest.h>

#include "PanelFixture.h"
#include "platform/ui/Scene.h"
#include "platform/ui/UiTesting.h"

namespace bramblet {
namespace {

using Banner = PanelView::Banner;
using Kind = TrashMonitor::Status::Kind;
using Status = TrashMonitor::Status;
using Tab = PanelView::Tab;
using Style = PanelView::PileStyle;

using testing::june;
using testing::receipt;
using testing::statusOf;
using testing::thursday;
using testing::utc;
using PanelViewTest = testing::PanelFixture;

// The fill is the larger of two shares, count over item limit and bytes over size limit, with a GB
// taken as 10^9 bytes: 8 items of 6'000'000'000 bytes against 100 items and 5 GB give max(0.08,
// 1.2) = 1.2. A limit of zero or below is off, and with both off the fill stays 0. Full starts at
// 0.75 and still holds at exactly 1; overflowing needs more than 1.
TEST_F(PanelViewTest, CanStateFillAndDensityFollowTheLimits) {
  const struct {
    const char* name;
    int sizeLimitGB;
    int itemLimit;
    std::int64_t count;
    std::int64_t bytes;
    Date now;
    CanState can;
    double fill;
    // Density does not simply repeat the can state: 8 items stay few at a fill of 1.2, and 40
    // items are drawn full with no limits set.
    PileLayout::Name density;
  } cases[] = {
      {"empty", 5, 100, 0, 0, thursday, CanState::empty, 0, PileLayout::Name::few},
      {"no limits", 0, 0, 40, 9'000'000'000, thursday, CanState::filling, 0,
       PileLayout::Name::full},
      {"negative limits", -1, -3, 40, 9'000'000'000, thursday, CanState::filling, 0,
       PileLayout::Name::full},
      {"101 of 100", 50, 100, 101, 1'000'000'000, thursday, CanState::overflowing, 1.01,
       PileLayout::Name::overflowing},
      {"75 of 100", 50, 100, 75, 1'000'000'000, thursday, CanState::full, 0.75,
       PileLayout::Name::full},
      {"74 of 100", 50, 100, 74, 1'000'000'000, thursday, CanState::filling, 0.74,
       PileLayout::Name::full},
      {"8 over the size", 5, 100, 8, 6'000'000'000, thursday, CanState::overflowing, 1.2,
       PileLayout::Name::few},
      {"100 exactly", 0, 100, 100, 0, thursday, CanState::full, 1, PileLayout::Name::full},
      {"eve before 18:00", 5, 100, 20, 6'000'000'000, june(3, 17, 59), CanState::overflowing, 1.2,
       PileLayout::Name::overflowing},
      {"eve from 18:00", 5, 100, 20, 6'000'000'000, june(3, 18, 0), CanState::atTheCurb, 1.2,
       PileLayout::Name::full},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    schedule->setSizeLimitGB(c.sizeLimitGB);
    schedule->setItemLimit(c.itemLimit);
    fill(c.count, c.bytes);
    // The last two rows differ by one minute. At 17:59 the can is overflowing; at 18:00 it is at
    // the curb and its density drops to full, though the fill is still 1.2.
    clock = c.now;
    EXPECT_EQ(panel.canState(), c.can);
    EXPECT_DOUBLE_EQ(panel.fillRatio(), c.fill);
    EXPECT_EQ(panel.pileDensity(), c.density);
  }
}

// Loading counts as counting whatever the summary says. Once ready, the panel counts only while
// the summary is still counting and holds an item. Both needsPermission and denied ask for access,
// even with a known count of 3, while a failure does not.
TEST_F(PanelViewTest, CountingAndAccessFollowTheStatusAndTheSummary) {
  const struct {
    Kind status;
    std::int64_t count;
    bool summaryCounting;
    bool isCounting;
    bool needsAccess;
  } cases[] = {
      {Kind::loading, 0, false, true, false}, {Kind::ready, 3, true, true, false},
      {Kind::ready, 0, true, false, false},  // nothing to count: the empty card shows
      {Kind::ready, 3, false, false, false},  {Kind::needsPermission, 0, false, false, true},
      {Kind::denied, 3, false, false, true},  {Kind::failed, 0, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.status));
    monitor->status.set(statusOf(c.status));
    fill(c.count, 1'000, c.summaryCounting);
    EXPECT_EQ(panel.isCounting(), c.isCounting);
    EXPECT_EQ(panel.needsAccess(), c.needsAccess);
  }
}

// Either banner needs the pile tab, the heap style, a ready monitor and a can that is not empty.
// Being over the limit wins on the day before a pickup, until 18:00 turns it into a last call.
// Pausing or skipping removes the last call, because no pickup comes, but a paused panel still
// warns of the limit.
TEST_F(PanelViewTest, TheBannerWarnsOfTheLimitFirstAndOfALastCallOnlyForAPickupThatComes) {
  const Date monday = june(3, 12, 0);
  // This is 1.2 times a 5 GB limit. The "empty" row uses it too, with a count of 0, to show that
  // bytes alone raise no banner.
  const std::int64_t over = 6'000'000'000;
  const struct {
    const char* name;
    Tab tab;
    Style style;
    Kind status;
    std::int64_t count;
    std::int64_t bytes;
    Date now;
    bool paused;
    bool skipped;
    std::optional<Banner> banner;
  } cases[] = {
      {"over the limit", Tab::pile, Style::heap, Kind::ready, 8, over, thursday, false, false,
       Banner::overLimit},
      {"history tab", Tab::history, Style::heap, Kind::ready, 8, over, thursday, false, false,
       std::nullopt},
      {"list", Tab::pile, Style::list, Kind::ready, 8, over, thursday, false, false, std::nullopt},
      {"empty", Tab::pile, Style::heap, Kind::ready, 0, over, monday, false, false, std::nullopt},
      {"loading", Tab::pile, Style::heap, Kind::loading, 8, over, thursday, false, false,
       std::nullopt},
      {"denied", Tab::pile, Style::heap, Kind::denied, 8, over, thursday, false, false,
       std::nullopt},
      {"failed", Tab::pile, Style::heap, Kind::failed, 8, over, thursday, false, false,
       std::nullopt},
      {"day before", Tab::pile, Style::heap, Kind::ready, 5, 0, monday, false, false,
       Banner::lastCall},
      {"over the limit the day before", Tab::pile, Style::heap, Kind::ready, 8, over, monday, false,
       false, Banner::overLimit},
      {"at the curb from 18:00", Tab::pile, Style::heap, Kind::ready, 8, over, june(3, 18, 0),
       false, false, Banner::lastCall},
      {"day before, paused", Tab::pile, Style::heap, Kind::ready, 5, 0, monday, true, false,
       std::nullopt},
      {"day before, skipped", Tab::pile, Style::heap, Kind::ready, 5, 0, monday, false, true,
       std::nullopt},
      {"paused over the limit", Tab::pile, Style::heap, Kind::ready, 8, over, thursday, true, false,
       Banner::overLimit},
      {"two days before", Tab::pile, Style::heap, Kind::ready, 5, 0, june(2, 12, 0), false, false,
       std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    panel.tabBinding().set(c.tab);
    panel.pileStyleBinding().set(c.style);
    monitor->status.set(statusOf(c.status));
    fill(c.count, c.bytes);
    clock = c.now;
    settings->setIsPaused(c.paused);
    // The coordinator outlives a row, so a row without a skip has to clear the one left behind:
    // "paused over the limit" comes right after "day before, skipped".
    if (c.skipped) {
      coordinator->skipThisWeek();
    } else {
      coordinator->state().setSkipped(std::nullopt);
    }
    EXPECT_EQ(panel.bannerKind(), c.banner);
  }
}

// The receipt shows only if it is first in the list, is a pickup and not a skip, is dated today,
// and nothing has landed in the can since. The list is read newest first, so in "only the newest
// counts" yesterday's receipt at the front hides this morning's behind it.
TEST_F(PanelViewTest, PickedUpTodayIsTheNewestReceiptWhileTheCanStaysEmpty) {
  const Date morning = june(4, 7, 0);
  const struct {
    const char* name;
    std::vector<Receipt> receipts;
    std::int64_t count;
    bool shown;
  } cases[] = {
      {"pickup this morning", {receipt(morning)}, 0, true},
      {"an item landed since", {receipt(morning)}, 1, false},
      {"a skip this morning", {receipt(morning, Receipt::Kind::skipped)}, 0, false},
      {"pickup yesterday", {receipt(june(3, 7, 0))}, 0, false},
      {"only the newest counts", {receipt(june(3, 7, 0)), receipt(morning)}, 0, false},
      {"no receipts", {}, 0, false},
  };
  // Eight hours after the morning pickup, so the receipt stays up for the day and not just for the
  // hour after it is filed.
  clock = june(4, 15, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    receipts->receipts.set(c.receipts);
    fill(c.count);
    auto today = panel.pickedUpToday();
    // A fatal check, because the optional is dereferenced below.
    ASSERT_EQ(today.has_value(), c.shown);
    if (c.shown) {
      EXPECT_EQ(*today, c.receipts.front());
    }
  }
}

// At 7:20 the pickup of 7:00 is due. A receipt dated 7:00, or up to an hour earlier at 6:00,
// counts as filed for it and hides the preview; one from 604'800 seconds (seven days) before does
// not. An empty can has nothing to preview.
TEST_F(PanelViewTest, TheUpcomingReceiptPreviewsTheNextPickupUntilItsReceiptIsFiled) {
  const std::vector<TrashItem> items = {
      {.id = "file:///t/a.pdf", .name = "a.pdf", .bytes = 300, .kind = PileKind::document},
      {.id = "file:///t/b.png", .name = "b.png", .bytes = 700, .kind = PileKind::photo}};
  const Date pickup = june(4, 7, 0);
  const struct {
    const char* name;
    std::vector<Receipt> receipts;
    std::vector<TrashItem> items;
    bool shown;
  } cases[] = {
      {"filed 20 minutes ago", {receipt(pickup, Receipt::Kind::pickedUp, 4)}, items, false},
      {"filed within the hour before", {receipt(pickup.addingTimeInterval(-3'600))}, items, false},
      {"not filed yet",
       {receipt(june(4, 7, 0).addingTimeInterval(-604'800), Receipt::Kind::pickedUp, 4)},
       items,
       true},
      {"no receipts, items", {}, items, true},
      {"no receipts, empty can", {}, {}, false},
  };
  clock = june(4, 7, 20);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    receipts->receipts.set(c.receipts);
    monitor->items.set(c.items);
    // The summary is set apart from the item list, so the two have to be kept in step: two items
    // of 300 and 700 bytes make the count of 2 and the total of 1'000 checked below.
    fill(static_cast<std::int64_t>(c.items.size()), 1'000);
    auto preview = panel.upcomingReceipt();
    ASSERT_EQ(preview.has_value(), c.shown);
    if (!c.shown) continue;
    EXPECT_EQ(preview->number, receipts->nextNumber());
    // The clock is already past June 4, 7:00, so the preview carries the date of the following
    // week's pickup.
    EXPECT_EQ(preview->date, june(11, 7, 0));
    EXPECT_EQ(preview->kind, Receipt::Kind::pickedUp);
    EXPECT_EQ(preview->lines, Receipt::linesFor(c.items));
    EXPECT_EQ(preview->totalCount, 2);
    EXPECT_EQ(preview->totalBytes, 1'000);
    EXPECT_FALSE(preview->nextPickup);
    // Each call builds a preview with a new id, so an id cannot be used to recognise the same
    // preview later.
    EXPECT_NE(panel.upcomingReceipt()->id, preview->id);  // never stored
  }
}

TEST_F(PanelViewTest, EveryShownChangeAsksForAnEvaluationWhileObserved) {
  int evaluations = 0;
  {
    // The subscription lives as long as this block; its destructor ends the observation.
    Subscription watching = panel.observe([&] { ++evaluations; });
    coordinator->skipThisWeek();  // the pickup state alone changes
    EXPECT_GE(evaluations, 1);
    const struct {
      const char* name;
      std::function<void()> change;
    } changes[] = {
        {"schedule", [&] { schedule->setHour(8); }},
        {"monitor", [&] { fill(3); }},
        {"receipts", [&] { receipts->receipts.set({}); }},
        {"settings", [&] { settings->setIsPaused(true); }},
        {"coordinator", [&] { coordinator->confirmRequest.set(std::nullopt); }},
        {"tab", [&] { panel.tabBinding().set(Tab::history); }},
        {"pile style", [&] { panel.pileStyleBinding().set(Style::list); }},
        {"settings page", [&] { panel.setShowingSettings(true); }},
        {"schedule pop-over", [&] { panel.setShowingSchedule(true); }},
        {"selection",
         [&] {
           panel.setSelection(PanelView::Selection{{}, {116, 238}});
         }},
    };
    for (const auto& c : changes) {
      SCOPED_TRACE(c.name);
      int before = evaluations;
      c.change();
      // Only growth is required, since one change may notify more than once. Taking the count
      // afresh for each entry keeps an earlier notification from passing for this one.
      EXPECT_GT(evaluations, before);
    }
  }
  int after = evaluations;
  // Both are real changes, from true to false and from 8 to 9, one in the panel's own state and
  // one in a model. An unchanged count therefore means that the observer is gone.
  panel.setShowingSettings(false);
  schedule->setHour(9);
  EXPECT_EQ(evaluations, after);
  EXPECT_FALSE(panel.showingSettings());  // state is still kept unobserved
}

// Some values depend on the time alone, such as the can going to the curb at 18:00. The scene must
// ask for another frame within 60 seconds even if no model changes.
TEST_F(PanelViewTest, AShownPanelIsEvaluatedAgainEveryMinute) {
  double seconds = 0;
  ui::Scene scene([this] { return panel.body(); }, ui::testing::environment(), {360, 480},
                  [&] { return seconds; });
  scene.rebuild();
  auto interval = scene.state().nextFrameInterval();
  ASSERT_TRUE(interval);
  EXPECT_LE(*interval, 60);
}

TEST(PanelActionsTest, TheStandardClosuresGoThroughTheWorkspace) {
  auto workspace = std::make_shared<FakeWorkspace>();
  PanelActions actions;
  actions.openTrashInFinder = PanelActions::openTrash(workspace);
  actions.showInFinder = PanelActions::reveal(workspace);
  actions.openTrashInFinder();
  // The id goes through as it stands: the %20 must reach the workspace still encoded.
  actions.showInFinder(TrashItem{.id = "file:///home/u/.local/share/Trash/files/a%20b"});
  EXPECT_EQ(workspace->trashOpenings, 1);
  EXPECT_EQ(workspace->revealed,
            std::vector<std::string>{"file:///home/u/.local/share/Trash/files/a%20b"});
  // A default PanelActions already carries this closure, so a caller can invoke it without setting
  // it first.
  ASSERT_TRUE(actions.openAutomationSettings);  // present, and opens nothing here
  actions.openAutomationSettings();
  EXPECT_TRUE(workspace->opened.empty());
}

TEST(PanelViewState, TabsCarryTheirTitlesAsRawValues) {
  EXPECT_EQ(rawValue(Tab::pile), "Pile");
  EXPECT_EQ(rawValue(Tab::history), "History");
  // The lookup is exact, including case: "History" finds the tab and "history" finds nothing.
  EXPECT_EQ(fromRawValue<Tab>("History"), Tab::history);
  EXPECT_FALSE(fromRawValue<Tab>("history"));
}

}  // namespace
}  // namespace bramblet
