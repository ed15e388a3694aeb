#include <gtest/gtest.h>

#include "shell/StatusItemController.h"
#include "tests/shell/ShellTestbed.h"

namespace bramblet {
namespace {

using testing::ShellTestbed;

constexpr double gigabyte = 1e9;

class StatusItemControllerTest : public ::testing::Test {
 protected:
  ShellTestbed bed;
};

TEST_F(StatusItemControllerTest, ShowsTheEmptyCanAndInstallsTheCoordinatorsHooks) {
  auto controller = bed.makeController();
  ASSERT_TRUE(bed.statusItem->image.has_value());
  EXPECT_TRUE(bed.statusItem->imageIsTemplate);
  EXPECT_EQ(bed.statusItem->imageSize(), (ScreenSize{18, 18}));
  EXPECT_EQ(bed.statusItem->description, "Bramblet, can is empty");
  EXPECT_EQ(controller->shownState(), CanState::empty);

  bed.pickup->openPanel();
  EXPECT_TRUE(bed.panel->visible);
  // Until the truck run exists, playing and releasing it leave the can alone.
  bed.pickup->playTruckRun();
  bed.pickup->releaseTruck(true);
  EXPECT_EQ(bed.statusItem->description, "Bramblet, can is empty");

  controller.reset();
  bed.pickup->openPanel();  // the hooks hold the controller weakly
}

// The picture follows the summary, the schedule and the monitor's status, on a later turn.
TEST_F(StatusItemControllerTest, PictureFollowsTheEngineOnALaterTurn) {
  auto controller = bed.makeController();
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* description;
  };
  const Case cases[] = {
      {"a few items", [&] { bed.setSummary(3, 1000); }, "Bramblet, can is filling"},
      {"75% of 5 GB", [&] { bed.setSummary(3, std::int64_t(3.75 * gigabyte)); },
       "Bramblet, can is full"},
      {"over the size limit", [&] { bed.setSummary(3, std::int64_t(5 * gigabyte) + 1); },
       "Bramblet, over your limit"},
      {"a larger limit", [&] { bed.schedule->setSizeLimitGB(50); }, "Bramblet, can is filling"},
      {"reading failed",
       [&] {
         bed.monitor->status.set(TrashMonitor::Status::failed("no"));
         bed.setSummary(0, 0);
       },
       "Bramblet, can is filling"},
      {"read again", [&] { bed.monitor->status.set(TrashMonitor::Status::ready()); },
       "Bramblet, can is empty"},
  };
  for (const Case& c : cases) {
    const std::string before = bed.statusItem->description;
    c.change();
    EXPECT_EQ(bed.statusItem->description, before) << c.what << ": not inside the change";
    bed.loop.runUntilIdle();
    EXPECT_EQ(bed.statusItem->description, c.description) << c.what;
  }
}

TEST_F(StatusItemControllerTest, TheMinuteTimerPutsTheCanAtTheCurbAtSixTheEveningBefore) {
  auto controller = bed.makeController();
  bed.setSummary(3, 1000);
  bed.loop.runUntilIdle();
  EXPECT_EQ(controller->shownState(), CanState::filling);
  bed.now = Date(739'144'800);  // Monday 18:00, the pickup is Tuesday 07:00
  bed.loop.advance(StatusItemController::refreshSeconds);
  EXPECT_EQ(controller->shownState(), CanState::atTheCurb);
  EXPECT_EQ(bed.statusItem->description, "Bramblet, pickup is next");
}

TEST_F(StatusItemControllerTest, TheDotShowsUntilThePanelOpens) {
  auto controller = bed.makeController();
  bed.state->setShowsDot(true);
  bed.loop.runUntilIdle();
  EXPECT_EQ(bed.statusItem->description, "Bramblet, can is empty, something new to see");

  controller->openPanel();
  EXPECT_FALSE(bed.state->showsDot());
  bed.loop.runUntilIdle();
  EXPECT_EQ(bed.statusItem->description, "Bramblet, can is empty");
}

TEST_F(StatusItemControllerTest, ClicksOnTheCanAndElsewhereOpenAndCloseThePanel) {
  auto controller = bed.makeController();
  bed.statusItem->frame = makeScreenRect(1000, 776, 24, 24);

  bed.statusItem->click();
  EXPECT_TRUE(bed.panel->visible);
  EXPECT_TRUE(bed.panel->isKey);
  EXPECT_TRUE(bed.statusItem->highlighted);
  EXPECT_EQ(bed.panel->origin, (ScreenPoint{832, 290}));
  EXPECT_TRUE(bed.outsideClicks->isInstalled());

  bed.statusItem->click();
  EXPECT_FALSE(bed.panel->visible);
  EXPECT_FALSE(bed.statusItem->highlighted);
  EXPECT_FALSE(bed.outsideClicks->isInstalled());

  bed.statusItem->click();
  bed.outsideClicks->clickOutside();
  EXPECT_FALSE(bed.panel->visible);
  EXPECT_FALSE(bed.outsideClicks->isInstalled());
}

TEST_F(StatusItemControllerTest, OpeningAnOpenPanelPlacesItAgainAndKeepsOneWatcher) {
  auto controller = bed.makeController();
  bed.statusItem->frame = makeScreenRect(1000, 776, 24, 24);
  controller->openPanel();
  bed.loop.runUntilIdle();
  bed.statusItem->frame = makeScreenRect(600, 776, 24, 24);
  bed.pickup->openPanel();
  bed.loop.runUntilIdle();

  EXPECT_EQ(bed.panel->origin.x, 432);
  EXPECT_EQ(bed.provider->itemFetches, 2);
  EXPECT_EQ(bed.outsideClicks->installCount, 2);
  EXPECT_TRUE(bed.outsideClicks->isInstalled());
  bed.outsideClicks->clickOutside();
  EXPECT_FALSE(bed.panel->visible);
}

TEST_F(StatusItemControllerTest, WithoutAButtonNothingShowsAndNothingOpens) {
  auto controller = bed.makeController(false);
  EXPECT_FALSE(bed.statusItem->image.has_value());
  EXPECT_FALSE(bed.statusItem->action);
  ASSERT_NE(bed.panel, nullptr);  // still built
  bed.pickup->openPanel();
  EXPECT_FALSE(bed.panel->visible);
  bed.setSummary(3, 1000);
  bed.loop.runUntilIdle();
  EXPECT_EQ(controller->shownState(), CanState::filling);
  EXPECT_EQ(bed.statusItem->imageChanges, 0);
}

TEST_F(StatusItemControllerTest, AMissingPictureLeavesTheButtonWithoutImageOrDescription) {
  bed.assets = ui::AssetCatalog::load("/nonexistent");
  auto controller = bed.makeController();
  EXPECT_FALSE(bed.statusItem->image.has_value());
  EXPECT_EQ(bed.statusItem->description, "");
  EXPECT_TRUE(bed.statusItem->action);
}

TEST_F(StatusItemControllerTest, ThePanelsActionsReachTheCoordinatorTheWorkspaceAndTheQuitPath) {
  auto controller = bed.makeController();
  const PanelActions& actions = controller->panelView().actions();
  bed.setSummary(2, 5000);
  actions.emptyNow();
  ASSERT_TRUE(bed.pickup->confirmRequest.get().has_value());
  EXPECT_EQ(bed.pickup->confirmRequest.get()->count, 2);
  actions.openTrashInFinder();
  EXPECT_EQ(bed.workspace->trashOpenings, 1);
  actions.showInFinder(TrashItem{.id = "file:///trash/files/a.txt"});
  EXPECT_EQ(bed.workspace->revealed, std::vector<std::string>{"file:///trash/files/a.txt"});
  actions.checkForUpdates();
  EXPECT_EQ(bed.updateChecks, 1);
  actions.quit();
  EXPECT_EQ(bed.quits, 1);

  actions.skipThisWeek();
  EXPECT_TRUE(bed.state->skipped().has_value());
}

}  // namespace
}  // namespace bramblet
