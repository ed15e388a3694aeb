/*
 * Tests the first-run view and its window controller on a fake window with fake services, from
 * single screens to the whole walk-through. A test changes the model or presses a bar button, runs
 * the loop, and then looks at the screen shown. The loop run is needed because the view takes up a
 * model change on a later turn, not within the change itself. The FirstRunBed supplies the
 * controller and holds the window, provider and stored settings that tests set up or inspect.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "FirstRunBed.h"
#include "onboarding/MenuBarStep.h"
#include "onboarding/OnboardingPalette.h"
#include "onboarding/OnboardingScreens.h"
#include "platform/async/ManualRunLoop.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/Scene.h"
#include "platform/ui/Surface.h"
#include "platform/ui/UiTesting.h"

namespace bramblet::testing {
namespace {

using Step = OnboardingModel::Step;
using Check = OnboardingModel::FinderCheck;
using Screen = OnboardingModel::Screen;

const Check foundSome = Check::granted({37, 2'480'000'000, false}, 12);

class OnboardingViewTest : public ::testing::Test {
 protected:
  void SetUp() override { controller = bed.makeFakeController(); }

  OnboardingModel& model() { return controller->model(); }
  OnboardingView& view() { return controller->view(); }
  // Makes two separate changes, so the model passes through a mixed state in between. The view
  // does not show it, because it looks again only when the loop runs, after both are set.
  void setState(Step step, Check check) {
    model().step.set(step);
    model().check.set(check);
  }
  std::vector<std::string> titles() {
    std::vector<std::string> result;
    for (const auto& button : view().barButtons()) result.push_back(button.title);
    return result;
  }
  // Returns a copy of the button as it is now. After a change of state it has to be fetched again
  // to see the new enabled, busy or label values.
  OnboardingView::BarButton button(const std::string& title) {
    for (const auto& button : view().barButtons()) {
      if (button.title == title) return button;
    }
    ADD_FAILURE() << "no button " << title;
    return {};
  }
  // Presses a bar button of the screen on display, as the user would, and lets it settle.
  void press(const std::string& title) {
    const auto pressed = button(title);
    // A failed ASSERT leaves only press(), not the test that called it, so the later expectations
    // still run.
    ASSERT_TRUE(pressed.enabled) << title;
    pressed.action();
    loop.runUntilIdle();
  }

  // The bed uses the loop, and the controller comes from the bed in SetUp(), so the controller has
  // to be destroyed first and the loop last.
  ManualRunLoop loop;
  FirstRunBed bed{loop};
  std::shared_ptr<OnboardingWindowController> controller;
};

// The rows build on each other: each starts from the screen the one before left. Welcome comes
// last because the view already starts there, and as a first row it would show no change.
TEST_F(OnboardingViewTest, EachModelStateShowsItsScreenOneTurnLateWithItsDotAndButtons) {
  struct Case {
    Step step;
    Check check;
    Screen screen;
    std::optional<int> dot;
    std::vector<std::string> buttons;
  } cases[] = {
      {Step::pickupDay, Check::ready(), Screen::pickupDay, 1, {"Back", "Next"}},
      {Step::sizeLimit, Check::ready(), Screen::sizeLimit, 2, {"Back", "Next"}},
      {Step::checkCan, Check::ready(), Screen::check, 3, {"Back", "Check my can"}},
      {Step::checkCan, Check::asking(), Screen::check, 3, {"Back", "Check my can"}},
      {Step::checkCan, foundSome, Screen::found, 3, {"Back", "Next"}},
      {Step::checkCan, Check::denied(), Screen::denied, 3, {"Back", "Open System Settings"}},
      {Step::checkCan, Check::unavailable(), Screen::unavailable, 3, {"Back", "Try again"}},
      {Step::menuBar, foundSome, Screen::menuBar, 4, {"Back", "Next"}},
      {Step::allSet, foundSome, Screen::allSet, std::nullopt, {"Done"}},
      {Step::welcome, foundSome, Screen::welcome, 0, {"Start the route"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(OnboardingView::name(c.screen));
    const Screen before = view().shown();
    setState(c.step, c.check);
    EXPECT_EQ(view().shown(), before) << "not within the model's own change";
    loop.runUntilIdle();
    EXPECT_EQ(view().shown(), c.screen);
    EXPECT_EQ(OnboardingView::activeDot(c.screen), c.dot);
    EXPECT_EQ(titles(), c.buttons);
  }
}

// Only the accessibility label changes while the check runs. The title stays "Check my can", which
// is why the button can still be found by it.
TEST_F(OnboardingViewTest, WhileTheCheckRunsItsButtonsAreDisabledAndTheCheckIsBusy) {
  setState(Step::checkCan, Check::asking());
  loop.runUntilIdle();
  EXPECT_FALSE(button("Back").enabled);
  const auto check = button("Check my can");
  EXPECT_FALSE(check.enabled);
  EXPECT_TRUE(check.busy);
  EXPECT_EQ(check.accessibilityLabel, "Checking your can");

  model().check.set(Check::ready());
  loop.runUntilIdle();
  EXPECT_TRUE(button("Back").enabled);
  EXPECT_FALSE(button("Check my can").busy);
  EXPECT_EQ(button("Check my can").accessibilityLabel, "Check my can");
}

// Direction compares screens, not steps: three rows stay on checkCan throughout. Found back to
// check goes backward, while check to denied and denied to found both go forward.
TEST_F(OnboardingViewTest, TheDirectionFollowsTheOrderOfTheScreens) {
  struct Case {
    const char* what;
    Step fromStep;
    Check fromCheck;
    Step toStep;
    Check toCheck;
    bool forward;
  } cases[] = {
      {"next", Step::sizeLimit, Check::ready(), Step::checkCan, Check::ready(), true},
      {"back", Step::pickupDay, Check::ready(), Step::welcome, Check::ready(), false},
      {"found back to check", Step::checkCan, foundSome, Step::checkCan, Check::ready(), false},
      {"check to denied", Step::checkCan, Check::ready(), Step::checkCan, Check::denied(), true},
      {"denied to found", Step::checkCan, Check::denied(), Step::checkCan, foundSome, true},
      {"menu bar back to found", Step::menuBar, foundSome, Step::checkCan, foundSome, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setState(c.fromStep, c.fromCheck);
    // The view has to show the starting screen before the second change, or both changes would
    // merge into one and the direction would be measured from the previous row's screen.
    loop.runUntilIdle();
    setState(c.toStep, c.toCheck);
    loop.runUntilIdle();
    EXPECT_EQ(view().shown(), model().screen());
    EXPECT_EQ(view().forward(), c.forward);
  }
}

TEST_F(OnboardingViewTest, AChangeOfScreenCrossFadesUnderReducedMotion) {
  double now = 0;
  ui::Scene scene([this] { return view().body(MotionMode::reduced); }, ui::testing::environment(),
                  {520, 480}, [&] { return now; });
  // Rebuilds the scene and draws it at the current value of now, so the test sets the time of each
  // picture itself.
  auto drawn = [&] {
    scene.rebuild();
    QImage image = ui::Surface::make({520, 480});
    QPainter painter(&image);
    scene.draw(painter, image.rect());
    return image.copy(0, 0, 520, 390);  // the screen, above the dots (which move on their own)
  };
  const QImage welcome = drawn();
  model().next();
  loop.runUntilIdle();
  // This picture is drawn for its effect and not kept: the scene has to meet the new screen while
  // now is 0, so that 0.075 falls within the fade and 0.4 after it.
  drawn();  // the change: the welcome screen starts leaving, the next one arriving
  now = 0.075;
  const QImage halfway = drawn();
  now = 0.4;
  const QImage arrived = drawn();
  // Where only the welcome title has ink (its "Y"): the leaving screen still shows there,
  // over the window colour.
  auto inked = [](const QImage& image) {
    // Ink is a pixel more than 40 levels darker than the window colour, which is sampled in an
    // empty corner. The margin keeps slight differences in shade from counting.
    const int background = image.pixelColor(5, 5).lightness();
    for (int y = 270; y < 300; ++y) {
      for (int x = 70; x < 94; ++x) {
        if (image.pixelColor(x, y).lightness() < background - 40) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(inked(welcome));
  EXPECT_TRUE(inked(halfway)) << "the welcome screen is leaving";
  EXPECT_FALSE(inked(arrived));
  EXPECT_NE(halfway, arrived) << "both screens show, half faded";
  // A later picture equal to the one at 0.4 shows that nothing is still moving.
  now = 0.6;
  EXPECT_EQ(drawn(), arrived);
}

TEST_F(OnboardingViewTest, TwoChangesWithinOneTurnShowTheLastScreen) {
  // There and back within one turn: nothing moves, and the buttons stay those of the screen
  // the user sees.
  model().next();
  model().back();
  loop.runUntilIdle();
  EXPECT_EQ(view().shown(), Screen::welcome);
  EXPECT_EQ(titles(), std::vector<std::string>{"Start the route"});

  // Two steps in one turn go from welcome straight to sizeLimit, and pickupDay is not shown at
  // all.
  model().next();
  model().next();
  loop.runUntilIdle();
  EXPECT_EQ(view().shown(), Screen::sizeLimit);
  EXPECT_TRUE(view().forward());

  model().back();  // to pickupDay, then on to the check: forward from where the user is
  model().next();
  model().next();
  loop.runUntilIdle();
  EXPECT_EQ(view().shown(), Screen::check);
  EXPECT_TRUE(view().forward());
}

TEST_F(OnboardingViewTest, BackAndNextThroughTheWholeWalkThrough) {
  int completions = 0, closes = 0;
  controller->onComplete = [&] { ++completions; };
  controller->onClose = [&] { ++closes; };
  // With the permission held, the busy state can be seen between the press and the release. Each
  // check in this test therefore needs its own releasePermission().
  bed.provider->holdsPermission = true;
  bed.provider->trash = {TrashItem{.id = "file:///t/files/a", .name = "a", .bytes = 2'000}};
  controller->showWindow();

  press("Start the route");
  EXPECT_EQ(view().shown(), Screen::pickupDay);
  press("Back");
  EXPECT_EQ(view().shown(), Screen::welcome);
  press("Start the route");
  press("Next");
  EXPECT_EQ(view().shown(), Screen::sizeLimit);
  press("Next");
  EXPECT_EQ(view().shown(), Screen::check);

  press("Check my can");
  EXPECT_TRUE(button("Check my can").busy);
  bed.provider->releasePermission();
  loop.runUntilIdle();
  EXPECT_EQ(view().shown(), Screen::found);
  EXPECT_EQ(model().check.get().summary.count, 1);

  press("Back");  // back to the check, which can run again
  EXPECT_EQ(view().shown(), Screen::check);
  press("Check my can");
  bed.provider->releasePermission();
  loop.runUntilIdle();
  EXPECT_EQ(bed.provider->permissionRequests, 2);
  press("Next");
  EXPECT_EQ(view().shown(), Screen::menuBar);
  press("Back");  // the earlier result, without a new check
  EXPECT_EQ(view().shown(), Screen::found);
  EXPECT_EQ(bed.provider->permissionRequests, 2);
  press("Next");
  press("Next");
  EXPECT_EQ(view().shown(), Screen::allSet);
  EXPECT_TRUE(bed.fake->visible);

  // Finishing hides the window itself but calls only onComplete. onClose is for a window closed
  // without finishing, so its count stays 0.
  press("Done");
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(closes, 0);
  EXPECT_FALSE(bed.fake->visible);
  EXPECT_TRUE(bed.defaults->boolean(OnboardingModel::completedKey));
  EXPECT_TRUE(controller->finished());
}

TEST_F(OnboardingViewTest, TheUnavailableAndDeniedScreensOfferTheirWayOut) {
  setState(Step::checkCan, Check::unavailable());
  loop.runUntilIdle();
  press("Try again");
  // Nothing is held in this test, so one press runs the check to its end, here a granted one.
  EXPECT_EQ(view().shown(), Screen::found);
  EXPECT_EQ(bed.provider->permissionRequests, 1);

  setState(Step::checkCan, Check::denied());
  loop.runUntilIdle();
  press("Open System Settings");
  EXPECT_EQ(bed.opened, std::vector<std::string>{OnboardingModel::automationSettingsURL});
}

// Presenting the window triggers a recheck without a prompt. While the permission is still denied
// the screen stays, and once it is granted the next activation leads to the found screen.
TEST_F(OnboardingViewTest, BecomingActiveAgainPicksUpAPermissionGrantedMeanwhile) {
  bed.provider->current = AutomationPermission::denied;
  setState(Step::checkCan, Check::denied());
  loop.runUntilIdle();
  bed.fake->present();  // back from the settings: the window is active again
  loop.runUntilIdle();
  EXPECT_EQ(view().shown(), Screen::denied);

  bed.provider->current = AutomationPermission::granted;
  bed.fake->present();
  loop.runUntilIdle();
  EXPECT_EQ(view().shown(), Screen::found);
}

// Either hook may destroy the controller that is calling it, so the controller must not rely on
// its owner keeping it alive through the call. Closing on the last screen without "Done" counts as
// a close and does not store the completed flag.
TEST_F(OnboardingViewTest, TheOwnerMayDropTheControllerFromEitherHookAndEachFiresOnce) {
  struct Case {
    const char* what;
    Step step;
    bool done;  // finished with "Done", else closed with the title bar's button
  } cases[] = {{"closed on welcome", Step::welcome, false},
               {"closed on the check", Step::checkCan, false},
               {"closed on all set", Step::allSet, false},
               {"done", Step::allSet, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FirstRunBed fresh{loop};
    auto owned = fresh.makeFakeController();
    int completions = 0, closes = 0;
    owned->onComplete = [&] {
      ++completions;
      owned.reset();
    };
    owned->onClose = [&] {
      ++closes;
      owned.reset();
    };
    owned->showWindow();
    owned->model().step.set(c.step);
    loop.runUntilIdle();
    // Taken before the close, because owned is empty afterwards. The window itself goes when the
    // loop runs, so this reference must not be used after that.
    WatchedWindow& window = *fresh.fake;
    if (c.done) {
      spawn(loop, owned->model().finish());
      loop.runUntilIdle();
    } else {
      window.close();
      EXPECT_FALSE(fresh.windowGone) << "not inside its own close handling";
      loop.runUntilIdle();
    }
    EXPECT_EQ(owned, nullptr);
    EXPECT_TRUE(fresh.windowGone);
    EXPECT_EQ(completions, c.done ? 1 : 0);
    EXPECT_EQ(closes, c.done ? 0 : 1);
    EXPECT_EQ(fresh.defaults->boolean(OnboardingModel::completedKey), c.done);
  }
}

// The rows fit (weekday + 5) % 7, with Monday (2) as chip 0 and Sunday (1) as chip 6. Numbers
// outside 1 to 7 wrap: 9 gives 14 % 7 = 0. C++ keeps the sign of a negative remainder, so -6 gives
// -1, which is no chip.
TEST(OnboardingScreens, DayChipsStandForTheStoredWeekday) {
  struct Case {
    int weekday;
    std::optional<int> chip;
  } cases[] = {{2, 0}, {3, 1}, {7, 5}, {1, 6}, {9, 0}, {0, 5}, {-4, 1}, {-6, std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(OnboardingScreens::dayChip(c.weekday), c.chip) << c.weekday;
  }
  for (int chip = 0; chip < 7; ++chip) {
    EXPECT_EQ(OnboardingScreens::dayChip(OnboardingScreens::weekdayOfChip(chip)), chip);
  }
  EXPECT_EQ(OnboardingScreens::weekdayOfChip(6), 1);  // Sunday
}

// The phase is the time past the first 0.5 seconds, never below 0, taken modulo 3.6. At 4.09 it is
// 3.59, still the first pass; at 4.25 it is 3.75 - 3.6 = 0.15 and repeated is true; at 8.0 two
// passes are over and 7.5 - 7.2 leaves 0.3.
TEST(MenuBarStep, TheLoopStartsHalfASecondInAndRepeatsEvery3Point6Seconds) {
  struct Case {
    double seconds;
    double phase;
    bool repeated;
  } cases[] = {{0, 0, false},      {0.5, 0, false},  {2.0, 1.5, false}, {4.09, 3.59, false},
               {4.25, 0.15, true}, {4.2, 0.1, true}, {8.0, 0.3, true}};
  for (const Case& c : cases) {
    const MenuBarStep::LoopTime loop = MenuBarStep::loopTime(c.seconds);
    // The subtraction and remainder are not exact in binary floating point, hence the small
    // tolerance.
    EXPECT_NEAR(loop.phase, c.phase, 1e-9) << c.seconds;
    EXPECT_EQ(loop.repeated, c.repeated) << c.seconds;
  }
}

TEST_F(OnboardingViewTest, TheClosingSentenceNamesTheFirstPickupAsChosen) {
  bed.schedule->setWeekday(2);  // Monday 07:30
  bed.schedule->setHour(7);
  bed.schedule->setMinute(30);
  const OnboardingScreens screens{model().shared_from_this(), bed.schedule,
                                  [this] { return bed.now; }, [this] { return bed.calendar; }};
  // The expected text takes its date from the schedule's own description, so that wording can
  // change freely. The search for 7:30 below then makes sure that the chosen time is really in it.
  EXPECT_EQ(screens.firstPickupText(),
            "First pickup is " + bed.schedule->description(bed.now, bed.calendar) +
                ". The can lives in your menu bar and fills up as the week goes on.");
  EXPECT_NE(screens.firstPickupText().find("7:30"), std::string::npos);
}

// Every screen as a new user sees it, at both scales and in both looks, for people to look at.
TEST_F(OnboardingViewTest, Snapshots) {
  struct Shot {
    Step step;
    Check check;
  } shots[] = {{Step::welcome, Check::ready()},
               {Step::pickupDay, Check::ready()},
               {Step::sizeLimit, Check::ready()},
               {Step::checkCan, Check::ready()},
               {Step::checkCan, foundSome},
               {Step::checkCan, Check::denied()},
               {Step::checkCan, Check::unavailable()},
               {Step::menuBar, foundSome},
               {Step::allSet, foundSome},
               {Step::checkCan, Check::asking()}};
  for (const Shot& shot : shots) {
    setState(shot.step, shot.check);
    // The file name comes from shown(), which lags behind the model until the loop has run.
    loop.runUntilIdle();
    const std::string name =
        OnboardingView::name(view().shown()) + (shot.check == Check::asking() ? "-asking" : "");
    for (ui::ColorScheme scheme : {ui::ColorScheme::light, ui::ColorScheme::dark}) {
      for (double scale : {1.0, 2.0}) {
        ui::Environment env = ui::testing::environment();
        env.colorScheme = scheme;
        const QImage image = ui::snapshot(view().body(MotionMode::reduced), {520, 480}, scale, env);
        const std::string path = std::string(BRAMBLET_TEST_OUTPUT_DIR) + "/first-run-" + name +
                                 "-" + (scheme == ui::ColorScheme::light ? "light" : "dark") + "@" +
                                 std::to_string(int(scale)) + "x.png";
        EXPECT_TRUE(image.save(QString::fromStdString(path))) << path;
      }
    }
  }
}

}  // namespace
}  // namespace bramblet::testing
