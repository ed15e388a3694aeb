/*
 * Drives the fly overlay through a fixture of fakes: a hand-advanced run loop, a recording stage,
 * a settable date and settable can geometry. A test changes one of these inputs, calls update or
 * advances the loop, then reads what the stage was told to show. Two kinds of time are separate:
 * the loop moves the animation, while the fixture's date decides whether a shoo still holds.
 * Advancing one does not move the other.
 */
#include <gtest/gtest.h>

#include "platform/async/ManualRunLoop.h"
#include "platform/desktop/FakeScreens.h"
#include "platform/desktop/FakeStatusItem.h"
#include "shell/flies/art/FlyArt.h"
#include "shell/flies/overlay/FlyOverlay.h"
#include "shell/truck/overlay/TimerAnimationClock.h"
#include "tests/shell/RecordingStages.h"

namespace bramblet {
namespace {

using Mode = FlyOverlay::Mode;

using testing::RecordingFlyStage;

// The can's centre at x = 100.5 of a strip at the top of an 800-point screen.
const TruckRunGeometry geometry{makeScreenRect(0, 776, 1280, 24),
                                TruckRunLayout{Rect(91.5, 3, 18, 18), Size{1280, 24}}};

// The overlay owns the stage and the clock; the fixture keeps plain pointers to them, valid only
// while the overlay lives. Several callbacks capture this, so a fixture must stay where it was
// built.
struct FlyFixture {
  FlyFixture() {
    auto recording = std::make_unique<RecordingFlyStage>();
    stage = recording.get();
    // The clock ticks on the manual loop, so flies move only when a test advances it.
    auto clock = std::make_unique<TimerAnimationClock>(loop, 1.0 / 30);
    flyClock = clock.get();
    overlay = std::make_shared<FlyOverlay>(
        FlyOverlay::Dependencies{.button = &item,
                                 .store = FlyShooStore{&defaults, calendar},
                                 .clock = std::move(clock),
                                 .now = [this] { return now; },
                                 .stage = std::move(recording),
                                 .geometry = [this] { return located; },
                                 .reduceMotion = [this] { return reduceMotion.isOn(); },
                                 .mediaTime = [this] { return loop.now(); }});
    // After this a change of reduced motion reaches the overlay by itself, which is why the
    // reduced motion test never calls update after its setup.
    overlay->startObserving(reduceMotion, screens);
    // Asks for three flies. Nothing is shown yet: a test has to call update, or visibleFly, first.
    overlay->cadence = FlySwarm::Cadence{3};
  }

  // Lets every fly fade in and returns one of them.
  FlyPose visibleFly() {
    // Starts the visit, then gives the flies 1.5 seconds of loop time. The size check is an EXPECT
    // because ASSERT cannot be used in a function that returns a value; at() then throws if no fly
    // was rendered.
    overlay->update();
    loop.advance(1.5);
    EXPECT_EQ(stage->rendered.size(), 3u);
    return stage->rendered.at(0);
  }

  ManualRunLoop loop;
  FakeStatusItem item;
  InMemoryDefaults defaults;
  Calendar calendar{"en_US", "America/New_York"};
  Date now = Date(739'123'200);  // Monday 2024-06-03 12:00 in New York
  RecordingFlyStage* stage = nullptr;
  TimerAnimationClock* flyClock = nullptr;
  std::optional<TruckRunGeometry> located = geometry;
  FakeReduceMotion reduceMotion;
  FakeScreens screens;
  // Declared last so that it is released first, before the loop, defaults and fakes it points to.
  std::shared_ptr<FlyOverlay> overlay;
};

// The frame counts y upwards from the bottom of the screen. Its lower edge is 760 and its upper
// edge 780, so the margin of 5 reaches 4 points into the bar although the box itself ends at 775,
// one point below it.
TEST(FlyOverlay, PlacesItsWindowUnderTheCanOnePointBelowTheBar) {
  // 100.5 - 20 rounds to a box at x = 81; the window is the box grown by 16 and 5 points.
  EXPECT_EQ(FlyOverlay::panelFrame(geometry), makeScreenRect(65, 776 - 1 - 10 - 5, 72, 20));
  FlyFixture f;
  f.overlay->update();
  EXPECT_TRUE(f.stage->shown);
  EXPECT_EQ(f.stage->shownFrame, FlyOverlay::panelFrame(geometry));
  EXPECT_EQ(f.overlay->mode(), Mode::visits);
}

TEST(FlyOverlay, StaysAwayWhileThePanelIsOpenATruckRunsWithoutACadenceOrAStrip) {
  struct Case {
    const char* name;
    bool panelOpen, truckRunning, cadence, strip;
  };
  const Case cases[] = {{"panel open", true, false, true, true},
                        {"truck running", false, true, true, true},
                        {"no cadence", false, false, false, true},
                        {"no strip", false, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlyFixture f;
    // Shows the flies first, so that the hidden state checked below comes from the one condition
    // this case changes and not from never having started.
    f.overlay->update();
    ASSERT_TRUE(f.stage->shown);
    f.overlay->panelOpen = c.panelOpen;
    f.overlay->truckRunning = c.truckRunning;
    if (!c.cadence) f.overlay->cadence.reset();
    if (!c.strip) f.located.reset();
    f.overlay->update();
    EXPECT_FALSE(f.stage->shown);
    EXPECT_EQ(f.overlay->mode(), Mode::hidden);
    EXPECT_FALSE(f.flyClock->isRunning());
  }
}

TEST(FlyOverlay, AClickOnAFlyShoosThemUntilTomorrowAndAClickBesideOneDoesNothing) {
  FlyFixture f;
  const FlyPose fly = f.visibleFly();
  EXPECT_EQ(f.stage->targets.size(), 3u);

  // 6 points left of the leftmost fly: nothing (the window lets such clicks through anyway).
  FlyPose leftmost = fly;
  // Six points left of the leftmost fly is at least six points from every fly. Beside another fly,
  // the point might land on a neighbour.
  for (const FlyPose& other : f.stage->rendered) {
    if (other.center.x < leftmost.center.x) leftmost = other;
  }
  const Point beside{leftmost.center.x - 6, leftmost.center.y};
  f.stage->onClick(beside);
  EXPECT_FALSE(f.overlay->isShooing());
  EXPECT_FALSE(f.defaults.date(FlyShooStore::key));

  f.stage->onClick(fly.center);
  EXPECT_TRUE(f.overlay->isShooing());
  // What is saved is the moment of the click. The date has not moved, so it must match exactly.
  EXPECT_EQ(f.defaults.date(FlyShooStore::key), f.now);
  EXPECT_TRUE(f.stage->targets.empty());
  f.stage->onClick(fly.center);  // a second click during the shoo changes nothing
  // The flies need a moment to leave, so the window goes only after the loop has moved on.
  f.loop.advance(0.5);
  EXPECT_FALSE(f.stage->shown);
  EXPECT_EQ(f.overlay->mode(), Mode::hidden);

  f.now = Date(739'123'200 + 11 * 3600 + 59 * 60);  // 23:59 the same day
  f.overlay->update();
  EXPECT_FALSE(f.stage->shown);
  // Only about twelve hours have passed since the click at noon, yet the flies are back: the
  // calendar day in New York counts, not a span of 24 hours.
  f.now = Date(739'123'200 + 12 * 3600 + 60);  // 00:01 the next day
  f.overlay->update();
  EXPECT_TRUE(f.stage->shown);
}

TEST(FlyOverlay, AShooDateInTheFutureDoesNotKeepThemAway) {
  FlyFixture f;
  // 13:00 on the same day, an hour ahead of the fixture's date. Comparing days alone would keep
  // the flies away until midnight.
  f.defaults.setDate(FlyShooStore::key, Date(739'123'200 + 3600));
  f.overlay->update();
  EXPECT_TRUE(f.stage->shown);
}

TEST(FlyOverlay, WithReducedMotionThreeStillFliesTakeNoClicksAndNoClockRuns) {
  FlyFixture f;
  f.visibleFly();
  f.reduceMotion.set(true);
  EXPECT_EQ(f.overlay->mode(), Mode::stillDot);
  EXPECT_EQ(f.stage->rendered, FlySwarm::stillPoses());
  EXPECT_TRUE(f.stage->targets.empty());
  EXPECT_FALSE(f.flyClock->isRunning());
  // Calls the handler directly, past the empty target list, to show that the overlay itself also
  // ignores clicks on still flies.
  f.stage->onClick(FlySwarm::stillPoses()[0].center);
  EXPECT_FALSE(f.defaults.date(FlyShooStore::key));
  f.reduceMotion.set(false);
  EXPECT_EQ(f.overlay->mode(), Mode::visits);
  EXPECT_TRUE(f.flyClock->isRunning());
}

TEST(FlyOverlay, FollowsTheCanWithinASecond) {
  FlyFixture f;
  f.visibleFly();
  TruckRunGeometry moved = geometry;
  moved.layout.canRect = Rect(400, 3, 18, 18);
  f.located = moved;
  // Nobody calls update here; the overlay has to ask for the geometry again by itself while the
  // loop runs.
  f.loop.advance(1.0);
  EXPECT_EQ(f.stage->shownFrame, FlyOverlay::panelFrame(moved));
}

TEST(FlyOverlay, TakesTheBarsInkOnADarkBarAndItsOwnInkOnALightOne) {
  FlyFixture f;
  f.overlay->update();
  EXPECT_EQ(f.stage->dotColor, FlyArt::ink());
  f.item.look = Appearance::dark;
  f.overlay->update();
  QColor opaqueInk = labelColor(Appearance::dark);
  // The flies take the label colour at full opacity, so the expected colour has its alpha forced
  // to 1.
  opaqueInk.setAlphaF(1);
  EXPECT_EQ(f.stage->dotColor, opaqueInk);
}

}  // namespace
}  // namespace bramblet
