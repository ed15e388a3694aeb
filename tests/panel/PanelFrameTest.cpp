/*
 * Checks the panel's main frame: which content it chooses, what its status line, chip, footer and
 * menu say, where things stand, and how it animates. Most checks set values on the fixture's
 * monitor, receipts or coordinator, then either query the panel directly or draw it into a
 * ui::Scene and inspect the resulting tree. That scene doesn't follow the panel by itself: a
 * change made after show is seen only after another rebuild. Clicks go through the scene's router
 * to the centre of a text. The snapshot tests write PNG files to the working directory.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <string>

#include "PanelFixture.h"
#include "panel/Spinner.h"
#include "platform/observe/Subscription.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Scene.h"
#include "platform/ui/UiTesting.h"

namespace bramblet {
namespace {

using Content = PanelView::Content;
using Kind = TrashMonitor::Status::Kind;
using Tab = PanelView::Tab;
using Style = PanelView::PileStyle;
using testing::june;
using testing::receipt;
using testing::statusOf;
using testing::thursday;
using testing::utc;

// The id is derived from the name, so two items of one name would share an id.
TrashItem item(std::string name, std::optional<std::int64_t> bytes, PileKind kind, Date firstSeen) {
  // Members in a braced list are initialized in order, so id copies name before the next member
  // moves it away. Swapping the two would build the id from a moved-from string.
  return TrashItem{.id = "file:///trash/" + name,
                   .name = std::move(name),
                   .bytes = bytes,
                   .kind = kind,
                   .firstSeen = firstSeen};
}

// The panel laid out in a scene of its own, clicked where a text is drawn.
class PanelFrameTest : public testing::PanelFixture {
 protected:
  // Replaces the scene, so state kept in the old one is gone and references to it, including an
  // earlier result of show, dangle. Panel state such as the tab or pile style survives, because it
  // lives in the panel.
  ui::Scene& show(ui::ColorScheme scheme = ui::ColorScheme::light) {
    auto env = ui::testing::environment();
    env.colorScheme = scheme;
    // The scene's clock stands at zero, so animations don't advance between rebuilds and pictures
    // come out the same on each run.
    scene = std::make_unique<ui::Scene>([this] { return panel.body(); }, env, QSizeF(360, 480),
                                        [] { return 0.0; });
    scene->rebuild();
    return *scene;
  }
  // Searches the tree of the last rebuild, and needs a scene from show first. The result is empty
  // when the text isn't drawn, which tests use to check for absence.
  std::optional<ui::Inspector::Element> text(const std::string& shown) {
    return ui::Inspector(scene->tree()).text(shown);
  }
  // A failed ASSERT_TRUE leaves this helper but not the test that called it; the test goes on with
  // the click not made.
  void click(const std::string& shown) {
    const auto element = text(shown);
    ASSERT_TRUE(element) << shown;
    scene->router().mouseDown(element->frame.center());
    scene->router().mouseUp(element->frame.center());
    // The click may have changed the panel or the scene's state; without this rebuild the next
    // lookup would still see the old tree.
    scene->rebuild();
  }
  void save(const std::string& name) {
    for (const double scale : {1.0, 2.0}) {
      const auto file = std::filesystem::current_path() /
                        ("panel-" + name + "@" + std::to_string(int(scale)) + "x.png");
      EXPECT_TRUE(ui::snapshot(scene->tree(), scale).save(QString::fromStdString(file.string())));
    }
  }
  std::unique_ptr<ui::Scene> scene;
};

// The rows run from the strongest rule to the weakest: history tab, missing access, failure,
// counting, empty, then the chosen pile style. A zero count matters: ready with 0 items is empty
// even while counting is true, but a loading status with 0 items is still counting.
TEST_F(PanelFrameTest, TheContentFollowsItsPrecedence) {
  const struct {
    const char* name;
    Tab tab;
    Style style;
    Kind status;
    std::int64_t count;
    bool counting;
    Content content;
  } cases[] = {
      {"history wins over a failure", Tab::history, Style::heap, Kind::failed, 3, false,
       Content::history},
      {"access before the error", Tab::pile, Style::heap, Kind::denied, 3, false, Content::access},
      {"undecided access", Tab::pile, Style::list, Kind::needsPermission, 0, false,
       Content::access},
      {"failed", Tab::pile, Style::list, Kind::failed, 0, false, Content::error},
      {"loading", Tab::pile, Style::heap, Kind::loading, 0, false, Content::counting},
      {"sizes still counted", Tab::pile, Style::list, Kind::ready, 4, true, Content::counting},
      {"empty while counting nothing", Tab::pile, Style::list, Kind::ready, 0, true,
       Content::empty},
      {"list", Tab::pile, Style::list, Kind::ready, 4, false, Content::list},
      {"pile", Tab::pile, Style::heap, Kind::ready, 4, false, Content::pile},
  };
  // The rows share one panel, so each pass sets the tab, style, status and summary again; an input
  // left out here would carry over from the row before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    panel.tabBinding().set(c.tab);
    panel.pileStyleBinding().set(c.style);
    monitor->status.set(statusOf(c.status));
    fill(c.count, 1'000, c.counting);
    EXPECT_EQ(panel.contentKind(), c.content);
  }
}

// The chip and its warning are separate: a paused service over the limit shows "Paused" and still
// warns. While sizes are being counted nothing warns, even when the running total is already past
// the limit.
TEST_F(PanelFrameTest, StatusLineAndChipSayWhatTheCanAndTheScheduleAreDoing) {
  // Sizes are decimal: 6'000'000'000 bytes read as 6 GB, past the fixture's limit of 5 GB.
  const std::int64_t over = 6'000'000'000;
  const struct {
    const char* name;
    Kind status;
    std::int64_t count;
    std::int64_t bytes;
    bool counting;
    bool pickedUpToday;
    bool paused;
    Date now;
    const char* status_;
    const char* chip;
    bool warns;
  } cases[] = {
      {"denied wins over a pickup today", Kind::denied, 0, 0, false, true, false, thursday,
       "Can't see the Trash", "Pickup Tue", false},
      {"failed and empty", Kind::failed, 0, 0, false, false, false, thursday,
       "Couldn't read the can", "Pickup Tue", false},
      {"picked up today", Kind::ready, 0, 0, false, true, false, thursday, "Picked up 2.5 GB today",
       "Pickup Tue", false},
      {"loading", Kind::loading, 0, 0, false, false, false, thursday, "Counting…", "Pickup Tue",
       false},
      {"empty", Kind::ready, 0, 0, false, false, false, thursday, "Empty", "Pickup Tue", false},
      {"one item", Kind::ready, 1, 1'500'000, false, false, false, thursday, "1 item · 1.5 MB",
       "Pickup Tue", false},
      {"two items", Kind::ready, 2, 2'000, false, false, false, thursday, "2 items · 2 KB",
       "Pickup Tue", false},
      {"over the limit", Kind::ready, 8, over, false, false, false, thursday, "8 items · 6 GB",
       "Over 5 GB", true},
      {"over the limit while counting", Kind::ready, 8, over, true, false, false, thursday,
       "Counting…", "Pickup Tue", false},
      {"paused over the limit", Kind::ready, 8, over, false, false, true, thursday,
       "8 items · 6 GB", "Paused", true},
      {"over the item limit only", Kind::ready, 150, 1'000'000, false, false, false, thursday,
       "150 items · 1 MB", "Over 100 items", true},
      {"the day before", Kind::ready, 3, 3'000, false, false, false, june(3, 12, 0),
       "3 items · 3 KB", "Pickup tomorrow", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clock = c.now;
    monitor->status.set(statusOf(c.status));
    fill(c.count, c.bytes, c.counting);
    auto filed =
        c.pickedUpToday ? std::vector<Receipt>{receipt(june(6, 7, 0))} : std::vector<Receipt>{};
    // The receipt helper leaves the size unset; 2'500'000'000 bytes give the "2.5 GB" of the
    // expected status line.
    if (c.pickedUpToday) filed.front().totalBytes = 2'500'000'000;
    // Set even when the list is empty, to remove the receipt a previous row filed.
    receipts->receipts.set(filed);
    settings->setIsPaused(c.paused);
    EXPECT_EQ(panel.statusText(), c.status_);
    EXPECT_EQ(panel.chipText(), c.chip);
    EXPECT_EQ(panel.chipWarns(), c.warns);
    // The spoken label names the pickup whatever the chip shows, unless it warns.
    const std::string warning = c.count > 100 ? "Over your 100 item limit" : "Over your 5 GB limit";
    // The item limit of 100 decides the warning's wording: 150 items give the item text, 8 items
    // at 6 GB the size text. For rows that don't warn, the warning string is built but not
    // compared.
    EXPECT_EQ(panel.chipAccessibilityLabel(),
              c.warns ? warning : "Next pickup: " + schedule->description(clock, utc));
  }
}

// The button stays on display in each of these states and is merely disabled, so the test checks
// the enabled flag and also that a click has no effect.
TEST_F(PanelFrameTest, EmptyTrashNowWaitsForSomethingReadableAndForNoEmptyUnderWay) {
  const struct {
    const char* name;
    Kind status;
    std::int64_t count;
    bool counting;
    bool emptying;
    bool enabled;
  } cases[] = {
      {"items", Kind::ready, 3, false, false, true},
      {"empty can", Kind::ready, 0, false, false, false},
      {"counting", Kind::ready, 3, true, false, false},
      {"no access", Kind::denied, 3, false, false, false},
      {"failed", Kind::failed, 3, false, false, false},
      {"an empty under way", Kind::ready, 3, false, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    monitor->status.set(statusOf(c.status));
    fill(c.count, 1'000, c.counting);
    coordinator->isEmptying.set(c.emptying);
    show();
    ASSERT_TRUE(text("Empty Trash now"));
    EXPECT_EQ(text("Empty Trash now")->enabled, c.enabled);
    click("Empty Trash now");
    EXPECT_EQ(calls.emptyNow, c.enabled ? 1 : 0);
    // The counter adds up over the rows, so it goes back to zero for the next one to expect
    // exactly 1 or 0.
    calls.emptyNow = 0;
  }
}

TEST_F(PanelFrameTest, TheFooterOffersTheScheduleAfterAPickupTodayOnTheHistoryTab) {
  // 07:00 on the 6th is the same day as the fixture's clock, Thursday the 6th at noon, so this
  // counts as a pickup today.
  receipts->receipts.set({receipt(june(6, 7, 0))});
  fill(0, 0);
  panel.tabBinding().set(Tab::history);
  show();
  EXPECT_FALSE(text("Empty Trash now"));
  click("Change schedule");
  EXPECT_TRUE(panel.showingSettings());
  panel.setShowingSettings(false);
  // With the pile tab back, the footer returns to the empty button, disabled because the summary
  // holds 0 items.
  panel.tabBinding().set(Tab::pile);
  show();
  ASSERT_TRUE(text("Empty Trash now"));
  EXPECT_FALSE(text("Empty Trash now")->enabled);
}

TEST_F(PanelFrameTest, TheGearMenuOpensSettingsChecksForUpdatesAndQuitsEvenDuringAnEmpty) {
  // Flattens the menu to comparable strings: title, a slash, then the shortcut key, which may be
  // blank, and a lone dash for a separator.
  auto titles = [this] {
    std::vector<std::string> shown;
    for (const auto& item : panel.panelMenuItems()) {
      shown.push_back(item.isSeparator ? "-" : item.title + "/" + item.keyEquivalent);
    }
    return shown;
  };
  EXPECT_EQ(titles(), (std::vector<std::string>{"Settings…/,", "Check for Updates…/", "-",
                                                "Quit Bramblet/q"}));

  // The fake menu answers with this index. Separators count, so Quit is 3: Settings 0, Check for
  // Updates 1, separator 2.
  menu->choice = 0;
  panel.showPanelMenu();
  EXPECT_TRUE(panel.showingSettings());
  menu->choice = 1;
  panel.showPanelMenu();
  EXPECT_EQ(calls.checkForUpdates, 1);

  // The application's quit path closes the panel and waits for the empty; the panel only
  // hands it the request, at once.
  coordinator->isEmptying.set(true);
  menu->choice = 3;
  panel.showPanelMenu();
  EXPECT_EQ(calls.quit, 1);
  EXPECT_EQ(menu->openings, 3);
}

TEST_F(PanelFrameTest, WithoutAnUpdateActionTheMenuHasSettingsASeparatorAndQuit) {
  PanelActions actions = countingActions();
  // A null action removes its entry from the menu altogether, which leaves three items instead of
  // four.
  actions.checkForUpdates = nullptr;
  PanelView bare(
      schedule, monitor, receipts, coordinator, settings, actions, loop, [this] { return clock; },
      [] { return utc; }, menu);
  const auto items = bare.panelMenuItems();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].title, "Settings…");
  EXPECT_TRUE(items[1].isSeparator);
  EXPECT_EQ(items[2].title, "Quit Bramblet");
}

TEST_F(PanelFrameTest, CheckMyCanAsksThenReadsTheSummaryAndTheItemsAtOnce) {
  provider->permissionState = AutomationPermission::notDetermined;
  provider->trashItems = {item("notes.txt", 1'000, PileKind::document, Date::distantPast())};
  monitor->status.set(statusOf(Kind::needsPermission));
  show();
  click("Check my can");
  // The click only starts the work; the permission request and both reads happen while the manual
  // loop runs, so the checks have to come after it.
  loop.runUntilIdle();
  EXPECT_EQ(provider->permissionState, AutomationPermission::granted);
  // Exactly one fetch of each kind: a check that read the summary twice, or left the items for a
  // later poll, would fail here.
  EXPECT_EQ(provider->summaryFetches, 1);
  EXPECT_EQ(provider->itemFetches, 1);
  EXPECT_EQ(monitor->status.get(), TrashMonitor::Status::ready());
  EXPECT_EQ(monitor->summary.get().count, 1);
  ASSERT_EQ(monitor->items.get().size(), 1u);
  EXPECT_EQ(monitor->items.get().front().name, "notes.txt");
}

TEST_F(PanelFrameTest, DeniedAccessOpensTheSettingsAndTryAgainReadsBoth) {
  monitor->status.set(statusOf(Kind::denied));
  show();
  EXPECT_TRUE(text("Bramblet can’t see your Trash"));
  click("Open System Settings");
  EXPECT_EQ(calls.openAutomationSettings, 1);

  provider->trashItems = {item("a.png", 5, PileKind::photo, Date::distantPast())};
  // The failed status replaces the denied one, so the panel now offers "Try again". Setting it by
  // hand leaves the provider able to answer, and the retry ends in ready.
  monitor->status.set(statusOf(Kind::failed));
  show();
  click("Try again");
  loop.runUntilIdle();
  EXPECT_EQ(monitor->status.get(), TrashMonitor::Status::ready());
  EXPECT_EQ(monitor->items.get().size(), 1u);
}

TEST_F(PanelFrameTest, HeaderCardsListAndFooterStandWhereTheLayoutPutsThem) {
  receipts->receipts.set({receipt(june(4, 7, 0))});
  // The list and the summary are set apart: the rows with a count of 0 still have this item in the
  // monitor, and the panel shows the empty card because it goes by the count.
  monitor->items.set({item("notes.txt", 1'000, PileKind::document, thursday)});
  const struct {
    const char* name;
    Kind status;
    std::int64_t count;
    Style style;
    const char* text;
    QPointF topLeft;
  } cases[] = {
      {"title", Kind::ready, 0, Style::heap, "Bramblet", {50, 12}},
      {"status line", Kind::ready, 0, Style::heap, "Empty", {50, 32}},
      // The card's top lies 12 under the hairline row, 120 below the panel's top.
      {"empty card title", Kind::ready, 0, Style::heap, "Squeaky clean.", {-1, 120 + 175}},
      {"stats row under the card", Kind::ready, 0, Style::heap, "0 items", {16, 120 + 268 + 12}},
      {"counting card title",
       Kind::loading,
       0,
       Style::heap,
       "Counting what’s in the can",
       {-1, 120 + 103 + 24 + 12}},
      {"sort button", Kind::ready, 1, Style::list, "Sort: Size", {16, 120}},
      {"first row", Kind::ready, 1, Style::list, "notes.txt", {50, 192 + 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    monitor->status.set(statusOf(c.status));
    fill(c.count);
    panel.pileStyleBinding().set(c.style);
    show();
    const auto element = text(c.text);
    ASSERT_TRUE(element);
    // An x of -1 marks a centred text, whose left edge depends on the font's widths; only its top
    // is checked.
    if (c.topLeft.x() >= 0) {
      EXPECT_NEAR(element->frame.left(), c.topLeft.x(), 0.5);
    }
    EXPECT_NEAR(element->frame.top(), c.topLeft.y(), 0.5);
  }
  // The footer's button: 32 high, centred in the 47-point row under the hairline, 16 from
  // the right edge.
  fill(3);
  panel.pileStyleBinding().set(Style::heap);
  show();
  // The text's centre lies inside several nested views. The height of 32 picks the button itself
  // out of them, rather than its label or the row around it.
  const auto hits = ui::Inspector(scene->tree()).at(text("Empty Trash now")->frame.center());
  const auto button = std::find_if(hits.rbegin(), hits.rend(),
                                   [](const auto& hit) { return hit.frame.height() == 32; });
  ASSERT_NE(button, hits.rend());
  // The panel is 480 high and the row 47, so the row starts at 433; (47 - 32) / 2 = 7.5 centres
  // the button. The right edge is 360 - 16 = 344.
  EXPECT_EQ(button->frame.top(), 433 + 7.5);
  EXPECT_EQ(button->frame.right(), 344);
}

TEST(SpinnerTest, TurnsFromItsFirstAppearanceUnlessMotionIsReduced) {
  for (const bool reduceMotion : {false, true}) {
    SCOPED_TRACE(reduceMotion ? "reduced" : "full");
    auto env = ui::testing::environment();
    env.reduceMotion = reduceMotion;
    double seconds = 0;
    // The clock lambda holds seconds by reference, so assigning the variable between rebuilds
    // moves the scene's time.
    ui::Scene scene([] { return Spinner().frame(24, 24); }, env, {24, 24}, [&] { return seconds; });
    scene.rebuild();
    seconds = 0.45;
    scene.rebuild();
    // A pending next frame is what keeps an animation running. With reduced motion there must be
    // none, while the spoken label "Counting" is there in both cases.
    EXPECT_EQ(scene.state().nextFrameInterval().has_value(), !reduceMotion);
    const auto label = ui::Inspector(scene.tree()).label("Counting");
    EXPECT_TRUE(label);
  }
}

// A tab switch slides the switcher's knob; the new tab's content is a view of its own, drawn
// where it stands from the first frame, never slid from where the other tab's views were.
TEST_F(PanelFrameTest, ASwitchedTabShowsItsOwnContentInPlaceAtOnce) {
  monitor->items.set({item("notes.txt", 1'200, PileKind::document, june(5, 9, 0)),
                      item("photo.jpg", 250'000, PileKind::photo, june(5, 18, 0))});
  fill(2, 251'200);
  receipts->receipts.set({receipt(june(4, 7, 0))});
  double seconds = 0;
  // Built by hand instead of through show, because the slide needs a clock that moves.
  scene = std::make_unique<ui::Scene>([this] { return panel.body(); }, ui::testing::environment(),
                                      QSizeF(360, 480), [&seconds] { return seconds; });
  // Marks the scene stale when the panel changes, and is held in a local for the length of the
  // test so that it stays in force.
  const Subscription rebuilds = panel.observe([this] { scene->setNeedsRebuild(); });
  scene->rebuild();
  const QPointF history = text("History")->frame.center();
  scene->router().mouseDown(history);
  scene->router().mouseUp(history);
  ASSERT_EQ(panel.tab(), Tab::history);
  // Below the hairline, above the footer.
  const QRect content(0, 110, 360, 320);
  // Moves the clock, rebuilds, saves a picture and returns the content area. Drawn at scale 1, a
  // point is a pixel, so the rectangle in points, from y 110 to 430, can be used for the crop as
  // it is.
  auto contentPixels = [&](double at) {
    seconds = at;
    scene->rebuild();
    save("tab-switch-" + std::to_string(int(at * 100)));
    return ui::snapshot(scene->tree(), 1).copy(content);
  };
  const QImage midway = contentPixels(0.05);
  // Has to be checked before the next line, which moves the clock to 1 second.
  EXPECT_TRUE(scene->state().nextFrameInterval()) << "the knob is still on its way";
  // Compares the two crops pixel by pixel, so even a shift of one pixel or a half-faded view
  // fails.
  EXPECT_TRUE(midway == contentPixels(1)) << "the content moved after the first frame";
}

// Pictures people look at: every state of the panel in both appearances at 1x and 2x.
TEST_F(PanelFrameTest, SnapshotsOfEveryState) {
  // Turns days into seconds before the fixture's clock; 0.04 days is 3'456 seconds, a little under
  // an hour.
  auto ago = [this](double days) { return clock.addingTimeInterval(-days * 86'400); };
  const std::vector<TrashItem> items = {
      item("Quarterly report 2.pdf", 2'400'000, PileKind::document, ago(3)),
      item("beach.jpg", 4'800'000, PileKind::photo, ago(12)),
      item("Quarterly report 10.pdf", 2'400'000, PileKind::document, ago(1)),
      item("old-project", std::nullopt, PileKind::cardboard, ago(0.04)),
      item("Installer for a very long application name indeed.dmg", 180'000'000,
           PileKind::installerBox, ago(30)),
      item("Élan.mp3", 7'100'000, PileKind::music, ago(2)),
      item("budget.xlsx", 48'000, PileKind::spreadsheet, ago(5)),
      item("clip.mov", 920'000'000, PileKind::movie, ago(8)),
  };
  // Both passes share one panel and one set of stores, so the status, summary, tab, style and skip
  // are set again or put back along the way.
  for (const auto scheme : {ui::ColorScheme::light, ui::ColorScheme::dark}) {
    const std::string suffix = scheme == ui::ColorScheme::light ? "-light" : "-dark";
    monitor->status.set(statusOf(Kind::ready));
    fill(0, 0);
    receipts->receipts.set({receipt(june(4, 7, 0))});
    show(scheme);
    save("empty" + suffix);

    monitor->status.set(statusOf(Kind::loading));
    show(scheme);
    save("counting" + suffix);

    monitor->status.set(statusOf(Kind::failed));
    show(scheme);
    save("failed" + suffix);

    monitor->status.set(statusOf(Kind::needsPermission));
    show(scheme);
    save("access" + suffix);

    monitor->status.set(statusOf(Kind::ready));
    monitor->items.set(items);
    std::int64_t bytes = 0;
    // An item of unknown size adds 0, so "old-project" counts as an item but not towards the total
    // of 1'116'748'000 bytes.
    for (const TrashItem& trashed : items) bytes += trashed.bytes.value_or(0);
    fill(static_cast<std::int64_t>(items.size()), bytes);
    panel.pileStyleBinding().set(Style::list);
    show(scheme);
    save("list-size" + suffix);
    const char* sorts[] = {"oldest", "name"};
    for (std::size_t i = 0; i < 2; ++i) {
      // The menu's entries are Size 0, Oldest 1 and Name 2. The button names the current order, so
      // the second round must look for "Sort: Oldest", which the first round chose.
      menu->choice = i + 1;
      click(i == 0 ? "Sort: Size" : "Sort: Oldest");
      save(std::string("list-") + sorts[i] + suffix);
    }
    click("Docs");
    save("list-docs" + suffix);
    click("Video");
    save("list-video" + suffix);
    // Back to the heap, so that the pictures that follow, and the next appearance, don't inherit
    // the list.
    panel.pileStyleBinding().set(Style::heap);

    panel.tabBinding().set(Tab::history);
    show(scheme);
    save("history" + suffix);
    panel.tabBinding().set(Tab::pile);

    panel.setShowingSettings(true);
    show(scheme);
    save("settings" + suffix);
    panel.setShowingSettings(false);

    // The header's can at each fill: a few, full (80 of 100 items), over the limit.
    const std::pair<const char*, std::int64_t> fills[] = {{"few", 8}, {"full", 80}, {"over", 150}};
    for (const auto& [name, count] : fills) {
      // 1 MB in total keeps the size limit out of it: 8, 80 and 150 items are measured against the
      // item limit of 100 alone.
      fill(count, 1'000'000);
      show(scheme);
      save(std::string("header-") + name + suffix);
    }
    // The widest chip beside a long status line.
    fill(12'345, 987'650'000'000);
    coordinator->skipThisWeek();
    show(scheme);
    save("header-skipping" + suffix);
    // Takes the skip back so that the dark pass starts from the same schedule as the light one.
    coordinator->unskip();
  }
}

}  // namespace
}  // namespace bramblet
