/*
 * Exercises the layers over the panel: the schedule pop-over, the item details, the confirmation
 * sheet and the settings page. Clicks and keys go to a panel in a real host, its actions call the
 * coordinator, and the coordinator works on the fake Trash; checks then read the panel's flags,
 * the coordinator's state and the emptier's recorded confirmations. The helpers run the manual
 * loop after input and then let the host settle, so a check sees finished work. The last two tests
 * check the sheet's wording and the placement of the item card without a panel.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "PanelFixture.h"
#include "panel/ConfirmEmptySheet.h"
#include "panel/ItemPopoverOverlay.h"
#include "panel/PileSection.h"
#include "panel/controls/ControlHost.h"
#include "panel/pile/PileHeapView.h"
#include "platform/desktop/Workspace.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Scene.h"
#include "platform/ui/UiTesting.h"

namespace bramblet {
namespace {

using testing::june;
using testing::thursday;
using testing::utc;

// Sizes add up to 927'200'000 bytes, the "927.2 MB" that the sheet tests expect, and the first
// item's age gives "In the can 3 days".
const std::vector<TrashItem> kItems = {
    {.id = "file:///trash/files/report.pdf",
     .name = "Quarterly report.pdf",
     .bytes = 2'400'000,
     .kind = PileKind::document,
     .firstSeen = thursday.addingTimeInterval(-3 * 86'400)},
    {.id = "file:///trash/files/beach.jpg",
     .name = "beach.jpg",
     .bytes = 4'800'000,
     .kind = PileKind::photo,
     .firstSeen = thursday.addingTimeInterval(-86'400)},
    {.id = "file:///trash/files/clip.mov",
     .name = "clip.mov",
     .bytes = 920'000'000,
     .kind = PileKind::movie,
     .firstSeen = thursday},
};

// The panel in a real host, its actions wired to the engine as the status item wires them
// (empty now asks the coordinator to review, skip skips, reveal goes to the workspace),
// clicked and typed at like a user would.
class PanelOverlaysTest : public testing::PanelFixture {
 protected:
  void SetUp() override {
    // The schedule and limits come from the base fixture, and the fake Trash is filled before
    // read, which copies it into the monitor.
    PanelFixture::SetUp();
    provider->trashItems = kItems;
    // Reads emptyFails at the time of the call, so a test can switch between failure and success
    // midway. On success the fake Trash is cleared, so the next read finds nothing.
    emptier->onEmpty = [this] {
      if (emptyFails) throw std::runtime_error("Finder said no");
      provider->trashItems.clear();
    };
    read();
  }
  // Reads the fake Trash into the monitor, as its poll and the coordinator do.
  void read() {
    // The monitor is passed as a parameter because a coroutine keeps its parameters in its own
    // frame. A capture would live in the temporary lambda, which is gone at the end of this
    // statement while the coroutine may still be suspended.
    spawn(loop, [](std::shared_ptr<TrashMonitor> monitor) -> Task<void> {
      co_await monitor->refreshSummary();
      co_await monitor->refreshItems();
    }(monitor));
    run();
  }
  void run() {
    // The loop runs first so that its results are published before the host redraws. SetUp gets
    // here before a test has opened a host, hence the check.
    loop.runUntilIdle();
    if (host) host->settle();
  }

  PanelActions wiredActions() {
    // Weak, so that the panel's actions don't keep the coordinator alive; the fixture's own
    // pointer does that, and it outlives wired.
    const std::weak_ptr<PickupCoordinator> pickup = coordinator;
    PanelActions actions;
    actions.emptyNow = [pickup] { pickup.lock()->reviewNow(); };
    actions.skipThisWeek = [pickup] { pickup.lock()->skipThisWeek(); };
    actions.showInFinder = PanelActions::reveal(workspace);
    return actions;
  }

  // A second call replaces the host and the subscription. The callback reaches the host through
  // the member, so it addresses whichever host is current.
  testing::ControlHost& open() {
    host =
        std::make_unique<testing::ControlHost>([this] { return wired.body(); }, QSizeF(360, 480));
    subscription = wired.observe([this] { host->host().setNeedsRebuild(); });
    return *host;
  }

  // The front-most view showing `shown` (a layer's button over the footer's namesake).
  std::optional<ui::Inspector::Element> frontText(const std::string& shown) {
    std::optional<ui::Inspector::Element> found;
    for (const auto& element : ui::Inspector(host->host().scene().tree()).texts()) {
      // Doesn't stop at the first match: a later element overwrites an earlier one, and the last
      // in the list is the one in front. With the sheet open, "Empty Trash now" therefore means
      // the sheet's button and not the footer's.
      if (element.text == shown) found = element;
    }
    return found;
  }
  bool shows(const std::string& shown) {
    return ui::Inspector(host->host().scene().tree()).text(shown).has_value();
  }
  void click(const std::string& shown) {
    const auto element = frontText(shown);
    ASSERT_TRUE(element) << shown;
    clickAt(element->frame.center());
  }
  void clickAt(QPointF point) {
    host->click(point);
    run();
  }
  // The centre of the pile's picture of an item, in the panel.
  QPointF pictureCentre(const std::string& name) {
    // Works out the layout again from the monitor's items and adds the composition's offset to the
    // slot to get panel coordinates. It uses wired even when another panel is in the host, which
    // fits as long as both share the monitor and the settings.
    PilePlacementCache placements(monitor);
    const PileSection pile(wired, placements);
    const auto layout = PileLayout::named(wired.pileDensity());
    for (const auto& [index, item] : PileHeapView::placement(monitor->items.get(), *layout)) {
      if (item.name != name) continue;
      const auto& slot = layout->slots[index];
      return {slot.cx + PileSection::compositionLeft, slot.cy + pile.compositionTop()};
    }
    // An unknown name fails the test but still returns the point (0, 0), so a click that follows
    // lands in the panel's corner.
    ADD_FAILURE() << name << " is not in the pile";
    return {};
  }
  void clickPicture(const std::string& name) { clickAt(pictureCentre(name)); }
  void key(int key) {
    host->key(key);
    run();
  }
  // Finds the chip by its spoken label because the drawn text varies, for example when the service
  // is paused.
  void openSchedule() { clickAt(host->labelled(wired.chipAccessibilityLabel())->frame.center()); }

  bool emptyFails = false;
  // Has to stand before wired, whose initializer calls wiredActions and hands this pointer on.
  std::shared_ptr<FakeWorkspace> workspace = std::make_shared<FakeWorkspace>();
  // Separate from the fixture's clock, which the coordinator reads, so a test can set the panel
  // and the coordinator to different days.
  Date panelClock = thursday;
  PanelView wired{schedule,
                  monitor,
                  receipts,
                  coordinator,
                  settings,
                  wiredActions(),
                  loop,
                  [this] { return panelClock; },
                  [] { return utc; },
                  menu};
  std::unique_ptr<testing::ControlHost> host;
  // Declared after host and so destroyed before it; the callback dereferences host and must not
  // outlive it.
  Subscription subscription;
};

// The coordinator stands on Thursday June 6, so its next pickup is the 11th, and the 18th once
// that is skipped. The panel's clock stands on May 30, and a pop-over that followed it would name
// June 4.
TEST_F(PanelOverlaysTest, TheSchedulePopoverSkipsUnskipsPausesAndResumesThenCloses) {
  // The panel's own clock a week behind the coordinator's: the pop-over follows the
  // coordinator's.
  panelClock = thursday.addingTimeInterval(-7 * 86'400);
  open();
  openSchedule();
  ASSERT_TRUE(wired.showingSchedule());
  EXPECT_TRUE(shows("Tue Jun 11 · 7:00 AM"));  // the coordinator's week, not the panel's

  click("Skip this week");
  EXPECT_TRUE(coordinator->isUpcomingSkipped());
  EXPECT_FALSE(wired.showingSchedule());

  openSchedule();
  EXPECT_TRUE(shows("Tue Jun 18 · 7:00 AM"));  // the pickup that will really come
  click("Don’t skip this week");
  EXPECT_FALSE(coordinator->isUpcomingSkipped());
  EXPECT_FALSE(wired.showingSchedule());

  openSchedule();
  click("Pause service");
  EXPECT_TRUE(settings->isPaused());
  EXPECT_FALSE(wired.showingSchedule());
  openSchedule();
  EXPECT_TRUE(shows("Tue Jun 11 · 7:00 AM"));  // pausing names the same pickup
  click("Resume service");
  EXPECT_FALSE(settings->isPaused());
  EXPECT_FALSE(wired.showingSchedule());
}

TEST_F(PanelOverlaysTest, UndoingASkipRunsACheckAtOnce) {
  // The pickup was Tuesday morning and the Trash still holds its items: the check that the
  // undo starts carries it out.
  clock = june(4, 7, 30);
  coordinator->skipThisWeek();  // skips the 11th
  open();
  openSchedule();
  click("Don’t skip this week");
  // Exactly one: the overdue pickup is carried out once by the check, and neither the skip nor
  // opening the panel emptied anything before.
  EXPECT_EQ(emptier->confirmations.size(), 1u);
}

TEST_F(PanelOverlaysTest, ThePopoverSitsUnderTheChipSixteenInsideTheRightEdge) {
  open();
  openSchedule();
  const auto card = host->labelled("Pickup");
  ASSERT_TRUE(card);
  // A left edge of 144 and a width of 200 put the right edge at 344, 16 short of the panel's 360.
  EXPECT_EQ(card->frame.topLeft(), QPointF(144, 44));
  EXPECT_EQ(card->frame.width(), 200);
  EXPECT_EQ(360 - card->frame.right(), 16);
  // Under the chip.
  EXPECT_GT(card->frame.top(), host->labelled(wired.chipAccessibilityLabel())->frame.bottom());
}

TEST_F(PanelOverlaysTest, BackLayersAndEscapeCloseTheirPopoverWithoutAnAction) {
  open();
  openSchedule();
  // Left of the card, which starts at x 144, so the click falls on the back layer.
  clickAt({40, 300});
  EXPECT_FALSE(wired.showingSchedule());
  EXPECT_FALSE(coordinator->isUpcomingSkipped());
  EXPECT_FALSE(settings->isPaused());
  openSchedule();
  key(Qt::Key_Escape);
  EXPECT_FALSE(wired.showingSchedule());

  clickPicture("Quarterly report.pdf");
  ASSERT_TRUE(wired.selection());
  EXPECT_EQ(wired.selection()->item.id, kItems[0].id);
  clickAt(frontText("Quarterly report.pdf")->frame.center());  // the card itself keeps it open
  EXPECT_TRUE(wired.selection());
  clickAt({20, 20});
  EXPECT_FALSE(wired.selection());
  clickPicture("Quarterly report.pdf");
  key(Qt::Key_Escape);
  EXPECT_FALSE(wired.selection());
}

TEST_F(PanelOverlaysTest, ShowInFinderRevealsTheItemThenClosesRestoreStaysDisabled) {
  open();
  clickPicture("Quarterly report.pdf");
  ASSERT_TRUE(shows("2.4 MB · In the can 3 days"));
  EXPECT_FALSE(frontText("Restore")->enabled);
  // A disabled control swallows the click without an action, and the details stay open.
  click("Restore");
  EXPECT_TRUE(wired.selection());
  click("Show in Finder");
  EXPECT_EQ(workspace->revealed, std::vector<std::string>{kItems[0].id});
  EXPECT_FALSE(wired.selection());
}

TEST_F(PanelOverlaysTest, WithoutSkipAndRevealActionsTheirControlsDoNothing) {
  // Default-made actions are null, which is what disables the controls; actions that merely do
  // nothing would leave them enabled.
  PanelActions none;
  PanelView bare(
      schedule, monitor, receipts, coordinator, settings, none, loop, [this] { return clock; },
      [] { return utc; }, menu);
  host = std::make_unique<testing::ControlHost>([&bare] { return bare.body(); }, QSizeF(360, 480));
  clickPicture("clip.mov");
  ASSERT_TRUE(bare.selection());
  EXPECT_FALSE(frontText("Show in Finder")->enabled);
  click("Show in Finder");
  EXPECT_TRUE(bare.selection());
  EXPECT_TRUE(workspace->revealed.empty());
  bare.setSelection(std::nullopt);

  bare.setShowingSchedule(true);
  run();
  EXPECT_FALSE(frontText("Skip this week")->enabled);
  click("Skip this week");
  EXPECT_FALSE(coordinator->isUpcomingSkipped());
  EXPECT_TRUE(bare.showingSchedule());
  bare.setShowingSchedule(false);

  // This panel was given the fixture's clock and not panelClock, so moving it brings on the eve of
  // Tuesday the 4th.
  clock = june(3, 12, 0);  // the day before the pickup: a last call without a button
  run();
  EXPECT_TRUE(shows("Last call: everything in the can goes."));
  EXPECT_FALSE(shows("Skip"));
}

TEST_F(PanelOverlaysTest, TheSheetCancelsByButtonBackdropAndEscapeAndConfirmsOnlyByItsButton) {
  open();
  const struct {
    const char* name;
    std::function<void()> answer;
  } cancels[] = {
      {"Cancel", [this] { click("Cancel"); }},
      {"backdrop",
       [this] {
         // Over the footer, which the sheet's backdrop covers while it is open.
         clickAt({20, 460});
       }},
      {"Escape", [this] { key(Qt::Key_Escape); }},
  };
  for (const auto& c : cancels) {
    SCOPED_TRACE(c.name);
    click("Empty Trash now");
    ASSERT_TRUE(coordinator->confirmRequest.get());
    EXPECT_TRUE(shows("3 items, 927.2 MB leave for good. You can’t put them back after this."));
    // Neither Return nor Enter may confirm something that can't be undone, so the request has to
    // be still pending after both.
    key(Qt::Key_Return);
    key(Qt::Key_Enter);
    EXPECT_TRUE(coordinator->confirmRequest.get());
    c.answer();
    EXPECT_FALSE(coordinator->confirmRequest.get());
    EXPECT_FALSE(shows("Send the truck now?"));
  }
  // Checked after all three ways of cancelling: none of them reached the emptier.
  EXPECT_TRUE(emptier->confirmations.empty());

  // The first click is on the footer's button and opens the sheet; the second finds the sheet's
  // button of the same name because click takes the front-most text.
  click("Empty Trash now");
  click("Empty Trash now");  // the sheet's
  EXPECT_EQ(emptier->confirmations.size(), 1u);
  EXPECT_FALSE(shows("Send the truck now?"));
  EXPECT_EQ(receipts->receipts.get().size(), 1u);
}

TEST_F(PanelOverlaysTest, ASecondClickOnConfirmEmptiesOnce) {
  open();
  click("Empty Trash now");
  // Both clicks land before the confirm task has run.
  const QPointF confirm = frontText("Empty Trash now")->frame.center();
  // Uses the host directly because clickAt would run the loop after the first click, and the sheet
  // would be gone before the second.
  host->click(confirm);
  host->click(confirm);
  run();
  EXPECT_EQ(emptier->confirmations.size(), 1u);
  EXPECT_EQ(receipts->receipts.get().size(), 1u);
}

TEST_F(PanelOverlaysTest, AFailedEmptyBringsTheSheetBack) {
  open();
  emptyFails = true;
  click("Empty Trash now");
  click("Empty Trash now");
  // The attempt is recorded although it threw, so the count goes to 1 here and to 2 after the
  // retry.
  EXPECT_EQ(emptier->confirmations.size(), 1u);
  EXPECT_TRUE(coordinator->confirmRequest.get());
  EXPECT_TRUE(shows("Send the truck now?"));
  emptyFails = false;
  // One click is enough this time, since the sheet is still open from the failure.
  click("Empty Trash now");
  EXPECT_EQ(emptier->confirmations.size(), 2u);
  EXPECT_FALSE(shows("Send the truck now?"));
}

TEST_F(PanelOverlaysTest, TheSelectionGoesWhenItsItemLeavesTheTrash) {
  open();
  clickPicture("Quarterly report.pdf");
  ASSERT_TRUE(wired.selection());
  // Another item leaving keeps it.
  provider->trashItems.pop_back();
  // The last item, clip.mov, has left the Trash while the selected report remains, so the new item
  // list must not clear the selection.
  read();
  EXPECT_TRUE(wired.selection());
  // The Trash emptied under the open details.
  coordinator->reviewNow();
  run();
  click("Empty Trash now");
  EXPECT_EQ(emptier->confirmations.size(), 1u);
  EXPECT_FALSE(wired.selection());
  EXPECT_FALSE(shows("Quarterly report.pdf"));
}

TEST_F(PanelOverlaysTest, EscapeClosesOnlyTheFrontLayer) {
  open();
  openSchedule();
  clickPicture("beach.jpg");  // under the schedule's back layer: it closes the schedule
  EXPECT_FALSE(wired.showingSchedule());
  // The layers are opened through the panel and the coordinator, since a click meant to open a
  // second one would land on the first one's back layer and close it.
  wired.setShowingSchedule(true);
  wired.setSelection(PanelView::Selection{kItems[1], {200, 200}});
  coordinator->reviewNow();
  run();
  // Three presses take the layers off from front to back: sheet, item details, schedule. The
  // checks after each press make sure that the ones behind are still open.
  key(Qt::Key_Escape);
  EXPECT_FALSE(coordinator->confirmRequest.get());
  EXPECT_TRUE(wired.selection());
  EXPECT_TRUE(wired.showingSchedule());
  key(Qt::Key_Escape);
  EXPECT_FALSE(wired.selection());
  EXPECT_TRUE(wired.showingSchedule());
  key(Qt::Key_Escape);
  EXPECT_FALSE(wired.showingSchedule());
}

TEST_F(PanelOverlaysTest, ARequestMadeWhileThePanelIsClosedShowsWhenItOpens) {
  open();
  host->host().hide();
  coordinator->reviewNow();  // the notification's "Empty now"
  // Runs the loop alone; the host is left to settle until it is visible again.
  loop.runUntilIdle();
  host->host().show();
  host->settle();
  EXPECT_TRUE(shows("Send the truck now?"));
}

TEST_F(PanelOverlaysTest, TheBannersButtonsEmptyAndSkip) {
  schedule->setSizeLimitGB(0);  // 920 MB over a limit of no size at all: itemLimit decides
  // Three items against a limit of 2 put the can over its limit, which brings up the banner with
  // "Empty".
  schedule->setItemLimit(2);
  open();
  click("Empty");
  EXPECT_TRUE(coordinator->confirmRequest.get());
  click("Cancel");

  // Three items are now well under the limit, so the banner can change to the last call, which
  // offers "Skip".
  schedule->setItemLimit(100);
  panelClock = june(3, 12, 0);  // the day before the pickup
  // panelClock is a plain value and nothing tells the panel that it moved, so a new host draws the
  // panel for the new day.
  open();
  click("Skip");
  EXPECT_TRUE(coordinator->isUpcomingSkipped());
}

TEST_F(PanelOverlaysTest, TheSettingsPagePausesResumesAndClosesAndHidesTheLayers) {
  open();
  menu->choice = 0;                                                 // "Settings…"
  // Taken before the pop-over opens, so the same point can be clicked twice: first with the back
  // layer over it, then with the gear free.
  const QPointF gear = host->labelled("Settings")->frame.center();  // the hollow of the icon
  openSchedule();
  clickAt(gear);  // the pop-over's back layer takes it
  EXPECT_FALSE(wired.showingSchedule());
  EXPECT_FALSE(wired.showingSettings());
  clickAt(gear);
  ASSERT_TRUE(wired.showingSettings());
  // The flag is set while the settings page is up. The page hides the pop-over without clearing
  // the flag, which is why the pop-over appears once "Done" closes the page.
  wired.setShowingSchedule(true);
  run();
  EXPECT_FALSE(shows("Skip this week"));  // no layer over the settings page
  click("Pause service");
  EXPECT_TRUE(settings->isPaused());
  click("Resume service");
  EXPECT_FALSE(settings->isPaused());
  click("Done");
  EXPECT_FALSE(wired.showingSettings());
  EXPECT_TRUE(shows("Skip this week"));  // the pop-over was only hidden
}

TEST_F(PanelOverlaysTest, WhileTheSheetShowsAScreenReaderSeesOnlyTheSheet) {
  open();
  click("Empty Trash now");
  std::vector<std::string> labels;
  for (const auto& element : host->host().accessibleElements()) labels.push_back(element.label);
  // Compares the complete list in order, so one element of the panel behind the sheet would make
  // it fail.
  EXPECT_EQ(labels, (std::vector<std::string>{
                        "Send the truck now?", "Send the truck now?",
                        "3 items, 927.2 MB leave for good. You can’t put them back after this.",
                        "Cancel", "Empty Trash now"}));
}

// Pictures people look at: each layer over a full pile, in both appearances at 1x and 2x.
TEST_F(PanelOverlaysTest, SnapshotsOfEachLayer) {
  const PileKind kinds[] = {PileKind::document,     PileKind::photo,        PileKind::movie,
                            PileKind::music,        PileKind::zipArchive,   PileKind::spreadsheet,
                            PileKind::cardboard,    PileKind::takeoutBox,   PileKind::sodaCan,
                            PileKind::coffeeCup,    PileKind::bananaPeel,   PileKind::screenshot,
                            PileKind::installerBox, PileKind::crumpledPaper};
  std::vector<TrashItem> items;
  for (std::size_t i = 0; i < std::size(kinds); ++i) {
    // Sizes run from 40 MB to 560 MB and total 4.2 GB, under the limit of 5 GB, so no warning gets
    // into the pictures. The age factor is a double on purpose: a negative integer times the
    // unsigned i would wrap round to a huge positive number.
    items.push_back({.id = "file:///trash/files/item" + std::to_string(i),
                     .name = "Item " + std::to_string(i),
                     .bytes = static_cast<std::int64_t>(40'000'000 * (i + 1)),
                     .kind = kinds[i],
                     .firstSeen = thursday.addingTimeInterval(-86'400.0 * i)});
  }
  provider->trashItems = items;
  read();
  // A copy with a long name, a long origin and no size, to stretch the card. It keeps the id of an
  // item that is in the monitor, so the selection refers to something still in the can.
  TrashItem detailed = items[3];
  detailed.name = "Mixtape for the long drive north, side B (remastered).mp3";
  detailed.origin = "/home/robin/Music/Old mixes to sort out some day";
  detailed.bytes = std::nullopt;

  // The pointer, where given, hovers at (240, 120), inside the schedule card. The two item anchors
  // fall on either side of the placement rule: 220 leaves room below, 360 doesn't and puts the
  // card above.
  const struct {
    const char* name;
    std::function<void()> show;
    std::optional<QPointF> pointer;
  } layers[] = {
      {"schedule", [this] { wired.setShowingSchedule(true); }, std::nullopt},
      {"schedule-hover", [this] { wired.setShowingSchedule(true); }, QPointF(240, 120)},
      {"schedule-skipped",
       [this] {
         coordinator->skipThisWeek();
         settings->setIsPaused(true);
         wired.setShowingSchedule(true);
       },
       std::nullopt},
      {"item-below",
       [&] {
         wired.setSelection(PanelView::Selection{items[0], {150, 220}});
       },
       std::nullopt},
      {"item-above",
       [&] {
         wired.setSelection(PanelView::Selection{detailed, {330, 360}});
       },
       std::nullopt},
      {"sheet", [this] { coordinator->reviewNow(); }, std::nullopt},
  };
  for (const auto scheme : {ui::ColorScheme::light, ui::ColorScheme::dark}) {
    for (const auto& layer : layers) {
      SCOPED_TRACE(layer.name);
      layer.show();
      auto env = ui::testing::environment();
      env.colorScheme = scheme;
      // A new scene for each picture, drawn after the layer is open, with its clock at zero.
      ui::Scene scene([this] { return wired.body(); }, env, {360, 480}, [] { return 0.0; });
      scene.rebuild();
      if (layer.pointer) {
        scene.router().mouseMove(*layer.pointer);
        // The move only changes the hover state; the second rebuild draws it.
        scene.rebuild();
      }
      for (const int scale : {1, 2}) {
        const auto file = std::filesystem::current_path() /
                          ("overlay-" + std::string(layer.name) +
                           (scheme == ui::ColorScheme::light ? "-light@" : "-dark@") +
                           std::to_string(scale) + "x.png");
        EXPECT_TRUE(ui::snapshot(scene.tree(), scale).save(QString::fromStdString(file.string())));
      }
      // Undoes what any of the rows may have opened, since they all share one panel and
      // coordinator. The skip is cleared in the state itself because undoing it from the panel
      // would also start a check of the schedule.
      wired.setShowingSchedule(false);
      wired.setSelection(std::nullopt);
      coordinator->cancelConfirmation();
      coordinator->state().setSkipped(std::nullopt);
      settings->setIsPaused(false);
    }
  }
}

// Only a count of 1 takes the singular, and it changes three words: "item", "leaves" and "it".
// Zero takes the plural.
TEST(ConfirmEmptySheetMessage, AgreesWithTheCount) {
  const struct {
    std::int64_t count;
    std::int64_t bytes;
    const char* message;
  } cases[] = {
      {1, 1'500'000, "1 item, 1.5 MB leaves for good. You can’t put it back after this."},
      {2, 2'000, "2 items, 2 KB leave for good. You can’t put them back after this."},
      {0, 0, "0 items, Zero KB leave for good. You can’t put them back after this."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConfirmEmptySheet::message(c.count, c.bytes), c.message);
  }
}

// The third number is the anchor's distance from the card's left edge, 200 - 49 = 151, held
// between 24 and 216: 20 - 16 = 4 becomes 24 and 340 - 104 = 236 becomes 216. Below the anchor the
// card starts 8.5 lower, 305.5 + 8.5 = 314. One point further down it would reach into the footer,
// so it flips above, to 306.5 - 126.5 = 180.
TEST(ItemPopoverPlacement, KeepsTheCardInsideAndAboveTheFooter) {
  using Edge = VerticalEdge;
  const struct {
    QPointF anchor;
    ItemPopoverOverlay::Placement placement;
  } cases[] = {
      {{20, 100}, {16, 108.5, 24, Edge::top}},
      {{340, 320}, {104, 193.5, 216, Edge::bottom}},
      {{200, 305.5}, {49, 314, 151, Edge::top}},  // ends exactly on the footer
      {{200, 306.5}, {49, 180, 151, Edge::bottom}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.anchor.x());
    EXPECT_EQ(ItemPopoverOverlay::placement(c.anchor), c.placement);
  }
}

}  // namespace
}  // namespace bramblet
