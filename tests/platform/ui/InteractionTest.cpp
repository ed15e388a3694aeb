/*
 * These tests run views in a Scene and check how pointer, wheel and key events, hover, tooltips
 * and appearance handlers act on them. A body closure builds the view from local variables, the
 * scene's router delivers an event, a handler changes those locals, and the next rebuild runs the
 * body again to bring the change into the tree. Checks then read the locals or look up frames with
 * an Inspector. Locals are captured by reference, so they are declared before the scene that uses
 * them.
 */
#include <gtest/gtest.h>

#include "UiTesting.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Scene.h"
#include "platform/ui/Shape.h"

namespace bramblet::ui {
namespace {

// Time that moves only when a test sets `now`. The returned function holds `this`, so the Clock
// has to stay in place and outlive the Scene, which is why it is declared just before it.
struct Clock {
  double now = 0;
  Scene::Clock function() {
    return [this] { return now; };
  }
};

// The frame found is where the view ends up after offsets. The lookup is dereferenced unchecked,
// so the label has to be in the tree.
QPointF centreOf(const Scene& scene, const char* label) {
  return Inspector(scene.tree()).label(label)->frame.center();
}

// The rebuild between press and release means the release meets a freshly built tree, so a tap
// counts only if the press is remembered across rebuilds. The second rebuild shows what the
// handler changed.
void tap(Scene& scene, QPointF point) {
  scene.router().mouseDown(point);
  scene.rebuild();
  scene.router().mouseUp(point);
  scene.rebuild();
}

TEST(UiInteraction, TapsReachTheFrontMostViewThroughOverlaysAndOffsets) {
  std::vector<std::string> taps;
  auto body = [&] {
    View back = Rectangle().fill(Color::black()).frame(100, 100).onTapGesture([&] {
      taps.push_back("back");
    });
    View badge = Rectangle()
                     .fill(Color::white())
                     .frame(20, 20)
                     .onTapGesture([&] { taps.push_back("badge"); })
                     .accessibilityLabel("badge")
                     .offset(30, 0);
    // This covers y 0 to 10 across the full width and lies in front of both other views, so the
    // tap at (5, 3) has to pass through it to reach "back".
    View ghost = Rectangle().fill(Color::clear()).frame(100, 10).allowsHitTesting(false);
    return back.overlay(badge).overlay(ghost, Alignment::top);
  };
  Clock clock;
  Scene scene(body, testing::environment(), {100, 100}, clock.function());
  // The 20-point badge is centred at 40 to 60, and its offset moves it to x 70 to 90, so this tap
  // lands at (80, 50).
  tap(scene, centreOf(scene, "badge"));
  tap(scene, {50, 50});  // where the badge was before its offset
  tap(scene, {5, 3});    // under the view that takes no hits
  EXPECT_EQ(taps, (std::vector<std::string>{"badge", "back", "back"}));
}

TEST(UiInteraction, ZIndexAndACanvasTakingNoClicksDecideWhereAClickGoes) {
  std::vector<std::string> taps;
  // The z index sits inside a padding modifier, so the stack has to find it through a wrapper and
  // not just on its direct child.
  auto square = [&](const char* name, double z) {
    return Rectangle()
        .fill(Color::black())
        .frame(60, 60)
        .onTapGesture([&taps, name] { taps.push_back(name); })
        .zIndex(z)
        .padding(Edge::top, 0);  // the order passes through the modifiers around it
  };
  auto flies = Canvas([](QPainter& painter, const QSizeF& size, const Environment&) {
                 painter.fillRect(QRectF(QPointF(0, 0), size), Qt::black);
               }).onTapGesture([&taps] { taps.push_back("flies"); });
  struct Case {
    double frontZ;
    bool fliesTakeClicks;
    std::string expected;
  };
  const Case cases[] = {
      {0, false, "second"},  // later siblings draw in front
      {1, false, "first"},   // the raised one, written first, draws in front
      {1, true, "flies"},    // the canvas on top of everything takes the click ...
  };
  for (const Case& c : cases) {
    taps.clear();
    auto body = [&] {
      // All three views cover (30, 30), and z 2 keeps the canvas in front in each case. The first
      // two cases therefore also show that a painted view can let clicks through to the views
      // behind it.
      return ZStack({square("first", c.frontZ), square("second", 0),
                     flies.allowsHitTesting(c.fliesTakeClicks).zIndex(2)});
    };
    Clock clock;
    Scene scene(body, testing::environment(), {60, 60}, clock.function());
    tap(scene, {30, 30});
    EXPECT_EQ(taps, std::vector<std::string>{c.expected}) << c.frontZ << c.fliesTakeClicks;
  }
}

TEST(UiInteraction, TransparentPartsOfAStackAreNotHitUnlessAContentShapeCoversThem) {
  int taps = 0;
  auto row = [&](bool whole) {
    // The text takes only the leading part of the 200-point row, so x 150 falls on the spacer,
    // where nothing is drawn.
    View stack = HStack({Text("Row"), Spacer()}).frame(200, 30);
    // The shape is added before the tap gesture, so the gesture wraps a stack that already counts
    // as hit over its whole frame.
    if (whole) stack = stack.contentShape(Rectangle());
    return stack.onTapGesture([&] { ++taps; });
  };
  Clock clock;
  Scene sparse([&] { return row(false); }, testing::environment(), {200, 30}, clock.function());
  tap(sparse, {150, 15});
  EXPECT_EQ(taps, 0);
  Scene whole([&] { return row(true); }, testing::environment(), {200, 30}, clock.function());
  tap(whole, {150, 15});
  EXPECT_EQ(taps, 1);
}

TEST(UiInteraction, ButtonStylesSeePressedAndDisabledButtonsIgnoreTaps) {
  int presses = 0;
  bool enabled = true;
  std::vector<ButtonConfiguration> seen;
  // Each time the style runs it records what it was given, so `seen.back()` is the button's state
  // in the latest build.
  ButtonStyle style = [&](const View& label, const ButtonConfiguration& configuration) {
    seen.push_back(configuration);
    return label.padding(10).background(Rectangle().fill(Color::white()));
  };
  auto body = [&] {
    return Button("Empty Trash now", style, [&] { ++presses; })
        .accessibilityLabel("b")
        .disabled(!enabled);
  };
  Clock clock;
  Scene scene(body, testing::environment(), {200, 60}, clock.function());
  QPointF centre = centreOf(scene, "b");
  // Clearing here makes sure the next check reads a configuration from the rebuild after the
  // press, not one left from the first build.
  seen.clear();
  scene.router().mouseDown(centre);
  scene.rebuild();
  EXPECT_TRUE(seen.back().pressed);
  scene.router().mouseUp(centre);
  scene.rebuild();
  EXPECT_FALSE(seen.back().pressed);
  EXPECT_EQ(presses, 1);

  // Dragging off the button before letting go cancels it.
  scene.router().mouseDown(centre);
  // (1, 1) is in the corner of the 200 by 60 scene, outside the centred button. The release there
  // must leave `presses` at 1.
  scene.router().mouseMove({1, 1});
  scene.rebuild();
  EXPECT_FALSE(seen.back().pressed);
  scene.router().mouseUp({1, 1});
  EXPECT_EQ(presses, 1);

  // The body reads `enabled` only when it runs, so the button stays enabled in the tree until the
  // rebuild.
  enabled = false;
  scene.rebuild();
  seen.clear();
  scene.router().mouseDown(centre);
  scene.rebuild();
  EXPECT_FALSE(seen.back().pressed);  // disabled wins over pressed
  EXPECT_FALSE(seen.back().enabled);
  scene.router().mouseUp(centre);
  EXPECT_EQ(presses, 1);
}

TEST(UiInteraction, EscapeGoesOnlyToTheFrontLayer) {
  bool sheet = true;
  int closedSheet = 0, closedPanel = 0;
  auto body = [&] {
    View panel = Rectangle().fill(Color::white()).keyboardShortcut(KeyboardShortcut::escape(), [&] {
      ++closedPanel;
    });
    // Both views claim Escape. Once `sheet` is false this becomes an empty view, which leaves the
    // panel as the front layer.
    View layer = sheet ? Rectangle()
                             .fill(Color::black().opacity(0.2))
                             .keyboardShortcut(KeyboardShortcut::escape(),
                                               [&] {
                                                 ++closedSheet;
                                                 sheet = false;
                                               })
                       : View();
    return ZStack({panel, layer}).frame(100, 100);
  };
  Clock clock;
  Scene scene(body, testing::environment(), {100, 100}, clock.function());
  EXPECT_TRUE(scene.router().key(Qt::Key_Escape, Qt::NoModifier));
  // The handler only cleared the flag. This rebuild takes the sheet out of the tree, so the second
  // Escape can reach the panel.
  scene.rebuild();
  EXPECT_EQ(closedSheet, 1);
  EXPECT_EQ(closedPanel, 0);
  scene.router().key(Qt::Key_Escape, Qt::NoModifier);
  EXPECT_EQ(closedPanel, 1);
  // The result tells whether a shortcut took the key, and no view here has one for Q.
  EXPECT_FALSE(scene.router().key(Qt::Key_Q, Qt::NoModifier));
}

TEST(UiInteraction, CommandKeyEquivalentsUseControl) {
  // The lower-case letter has to match Qt::Key_Q, and the modifier is required: Q alone is
  // refused.
  KeyboardShortcut quit = KeyboardShortcut::commandKey('q');
  EXPECT_TRUE(quit.matches(Qt::Key_Q, Qt::ControlModifier));
  EXPECT_FALSE(quit.matches(Qt::Key_Q, Qt::NoModifier));
  EXPECT_EQ(quit.sequence(), QKeySequence("Ctrl+Q"));
}

TEST(UiInteraction, HoverEntersAndExitsPerView) {
  std::vector<std::string> events;
  auto body = [&] {
    return HStack(VerticalAlignment::top, 0,
                  {Rectangle().fill(Color::white()).frame(50, 50).onHover([&](bool in) {
                     events.push_back(in ? "a+" : "a-");
                   }),
                   Rectangle().fill(Color::white()).frame(50, 50).onHover([&](bool in) {
                     events.push_back(in ? "b+" : "b-");
                   })});
  };
  Clock clock;
  Scene scene(body, testing::environment(), {100, 50}, clock.function());
  scene.router().mouseMove({10, 10});
  // A move within the same view must not send a second "a+", and the rebuild after it must not
  // forget that the pointer is inside.
  scene.router().mouseMove({20, 10});
  scene.rebuild();
  // With no spacing the views meet at x 50, so this one move leaves the first and enters the
  // second, with the exit reported first.
  scene.router().mouseMove({70, 10});
  scene.router().mouseLeave();
  EXPECT_EQ(events, (std::vector<std::string>{"a+", "a-", "b+", "b-"}));
}

TEST(UiInteraction, ScrollingClampsAndSurvivesRebuilds) {
  auto body = [] {
    std::vector<View> rows;
    for (int i = 0; i < 10; ++i) {
      std::string name = "row" + std::to_string(i);
      rows.push_back(Text(name).frame(100, 44).accessibilityLabel(name).id(name));
    }
    // Ten rows of 44 make 440 points in a 220-point view, so the scroll offset can run from 0 to
    // 220.
    return ScrollView(VStack(HorizontalAlignment::center, 0, rows)).frame(100, 220);
  };
  Clock clock;
  Scene scene(body, testing::environment(), {100, 220}, clock.function());
  EXPECT_TRUE(scene.router().wheel({50, 100}, 100));
  scene.rebuild();
  EXPECT_NEAR(Inspector(scene.tree()).label("row3")->frame.y(), 3 * 44 - 100, 0.01);
  scene.router().wheel({50, 100}, 1000);  // past the end: held at 440 - 220
  scene.rebuild();
  // The second rebuild checks that the held offset stays put when nothing new has scrolled.
  scene.rebuild();
  EXPECT_NEAR(Inspector(scene.tree()).label("row9")->frame.bottom(), 220, 0.01);
  // Already at the end, the wheel moves nothing and is reported as not taken.
  EXPECT_FALSE(scene.router().wheel({50, 100}, 10));
}

// The indicator stands over the rows' trailing edge: it shows only while they scroll and
// fades out after, so it does not hide the last letters of a row that lies still.
TEST(UiInteraction, TheScrollIndicatorShowsOnlyWhileTheContentScrolls) {
  auto body = [] {
    // The content is plain white, so a pixel of another colour near the trailing edge can only
    // come from the indicator.
    return ScrollView(Rectangle().fill(Color::rgb8(255, 255, 255)).frame(100, 660)).frame(100, 220);
  };
  Clock clock;
  Scene scene(body, testing::environment(), {100, 220}, clock.function());
  // The knob covers this point from the top of the content to a third of the way down.
  auto indicatorShows = [&] {
    return snapshot(scene.tree(), 1).pixelColor(95, 40) != QColor(255, 255, 255);
  };
  const struct {
    const char* what;
    double wheel, seconds;
    bool shows;
  } steps[] = {
      {"at rest before any scroll", 0, 0, false}, {"while scrolling", 50, 0.1, true},
      {"a moment after", 0, 0.1, true},           {"once it has faded", 0, 1, false},
      {"scrolling again", 50, 0.1, true},
  };
  // The steps share one scene and one clock, so their order matters. Counted from the first
  // scroll, the checks come after 0.45, 0.9 and 2.25 seconds: shown, still shown, then faded.
  for (const auto& step : steps) {
    if (step.wheel != 0) scene.router().wheel({50, 100}, step.wheel);
    clock.now += step.seconds;
    scene.rebuild();
    clock.now += 0.35;  // a fade's length later
    scene.rebuild();
    EXPECT_EQ(indicatorShows(), step.shows) << step.what;
  }
}

TEST(UiInteraction, TooltipsComeFromTheNearestHelp) {
  auto body = [] {
    // The help belongs to the inner 20-point square at 40 to 60, not to the frame around it, so
    // (50, 50) finds it and (5, 5) finds none.
    return Rectangle().fill(Color::white()).frame(20, 20).help("Settings").frame(100, 100);
  };
  Clock clock;
  Scene scene(body, testing::environment(), {100, 100}, clock.function());
  EXPECT_EQ(scene.router().tooltip({50, 50}), "Settings");
  EXPECT_FALSE(scene.router().tooltip({5, 5}));
}

TEST(UiInteraction, OnAppearRunsOncePerAppearance) {
  bool shown = true;
  int appeared = 0;
  auto body = [&] {
    return shown ? Text("Hello").onAppear([&] { ++appeared; }).id("hello") : View();
  };
  Clock clock;
  Scene scene(body, testing::environment(), {100, 100}, clock.function());
  // Building the same view again under the same id is not a new appearance, so the count stays at
  // 1.
  scene.rebuild();
  EXPECT_EQ(appeared, 1);
  shown = false;
  // One build without the view is enough to end its appearance, so the handler runs again when it
  // returns.
  scene.rebuild();
  shown = true;
  scene.rebuild();
  EXPECT_EQ(appeared, 2);
}

}  // namespace
}  // namespace bramblet::ui
