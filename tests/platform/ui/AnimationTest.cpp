#include <gtest/gtest.h>

#include <QLineF>
#include <cmath>
#include <numbers>

#include "UiTesting.h"
#include "platform/observe/Published.h"
#include "platform/ui/Animation.h"
#include "platform/ui/EffectNodes.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Keyframes.h"
#include "platform/ui/Scene.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Stateful.h"
#include "platform/ui/Surface.h"

namespace bramblet::ui {
namespace {

TEST(UiAnimation, TimingCurvesStartAndEndOnTheirTargetsAndEaseAsNamed) {
  struct Case {
    Animation animation;
    double atQuarter;  // eased fraction at a quarter of the duration
  };
  const Case cases[] = {
      {Animation::linear(1), 0.25},
      {Animation::easeIn(1), 0.0935},
      {Animation::easeOut(1), 0.3781},
      {Animation::easeInOut(1), 0.129},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.animation.fraction(0), 0, 1e-6);
    EXPECT_NEAR(c.animation.fraction(0.25), c.atQuarter, 0.01);
    EXPECT_NEAR(c.animation.fraction(1), 1, 1e-6);
    EXPECT_NEAR(c.animation.fraction(5), 1, 1e-6);
  }
}

TEST(UiAnimation, SpringSettlesAsTheCurveSays) {
  // response 0.3 s and damping 0.85: omega = 2 pi / 0.3, decay e^(-0.85 omega t).
  AnimatedValue value(0);
  value.retarget(1, Animation::spring(0.3, 0.85), 10);
  EXPECT_DOUBLE_EQ(value.value(10), 0);
  double omega = 2 * std::numbers::pi / 0.3;
  double wd = omega * std::sqrt(1 - 0.85 * 0.85);
  for (double t : {0.05, 0.1, 0.2, 0.4}) {
    double expected =
        1 - std::exp(-0.85 * omega * t) * (std::cos(wd * t) + 0.85 * omega / wd * std::sin(wd * t));
    EXPECT_NEAR(value.value(10 + t), expected, 1e-9) << t;
  }
  double peak = 10 + std::numbers::pi / wd;  // a damping below 1 overshoots a little
  EXPECT_GT(value.value(peak), 1);
  EXPECT_LT(value.value(peak), 1.01);
  EXPECT_FALSE(value.isFinished(10.2));
  EXPECT_TRUE(value.isFinished(11));
  EXPECT_NEAR(value.value(11), 1, 1e-3);
}

TEST(UiAnimation, RetargetingMidFlightKeepsPositionAndSpeed) {
  AnimatedValue value(0);
  value.retarget(1, Animation::spring(0.3, 0.85), 0);
  double before = value.value(0.08);
  double speed = value.velocity(0.08);
  value.retarget(0, Animation::spring(0.3, 0.85), 0.08);
  EXPECT_NEAR(value.value(0.08), before, 1e-9);
  EXPECT_NEAR(value.velocity(0.08), speed, 1e-6);
  EXPECT_NEAR(value.value(0.0801), before + speed * 0.0001, 1e-5);
  EXPECT_TRUE(value.isFinished(2));
  EXPECT_NEAR(value.value(2), 0, 1e-3);

  AnimatedValue eased(0);
  eased.retarget(10, Animation::easeOut(1), 0);
  double midway = eased.value(0.5);
  eased.retarget(0, Animation::linear(1), 0.5);
  EXPECT_NEAR(eased.value(0.5), midway, 1e-9);
}

TEST(UiAnimation, DelaysHoldTheStartAndRepeatsNeverFinish) {
  AnimatedValue delayed(0);
  delayed.retarget(1, Animation::linear(1).delay(0.5), 0);
  EXPECT_EQ(delayed.value(0.4), 0);
  EXPECT_NEAR(delayed.value(1.0), 0.5, 1e-9);

  AnimatedValue turning(0);
  turning.retarget(2 * std::numbers::pi, Animation::linear(0.9).repeatForever(), 0);
  EXPECT_NEAR(turning.value(0.45), std::numbers::pi, 1e-9);
  EXPECT_NEAR(turning.value(0.9 + 0.45), std::numbers::pi, 1e-9);
  EXPECT_FALSE(turning.isFinished(100));

  AnimatedValue jump(0);
  jump.retarget(5, Animation::none(), 0);
  EXPECT_EQ(jump.value(0), 5);
  EXPECT_TRUE(jump.isFinished(0));
}

struct Toggle {
  bool on = false;
  double now = 0;
  std::optional<Animation> own;
  Scene scene{[this] { return body(); }, testing::environment(), {42, 24}, [this] { return now; }};

  View body() const {
    return Animated("knob", on ? 1 : 0, own, [](double t) {
      return Circle()
          .fill(Color::white())
          .frame(20, 20)
          .accessibilityLabel("knob")
          .offset(-9 + 18 * t, 0);
    });
  }
  double knobX() const { return Inspector(scene.tree()).label("knob")->frame.x(); }
};

TEST(UiAnimation, AnimatedValuesMoveByIdentityAndAskForFramesUntilDone) {
  Toggle toggle;
  toggle.own = Animation::easeOut(0.15);
  double start = toggle.knobX();
  EXPECT_FALSE(toggle.scene.state().nextFrameInterval());
  toggle.on = true;
  toggle.scene.rebuild();
  EXPECT_EQ(toggle.knobX(), start);  // no time has passed
  EXPECT_TRUE(toggle.scene.state().nextFrameInterval());
  toggle.now = 0.075;
  toggle.scene.rebuild();
  EXPECT_GT(toggle.knobX(), start);
  EXPECT_LT(toggle.knobX(), start + 18);
  toggle.now = 0.2;
  toggle.scene.rebuild();
  EXPECT_NEAR(toggle.knobX(), start + 18, 1e-9);
  EXPECT_FALSE(toggle.scene.state().nextFrameInterval());
}

TEST(UiAnimation, TransactionsAnimateAndWithoutAnimationJumps) {
  Toggle toggle;
  double start = toggle.knobX();
  toggle.scene.withAnimation(Animation::linear(1), [&] { toggle.on = true; });
  toggle.scene.rebuild();
  toggle.now = 0.5;
  toggle.scene.rebuild();
  EXPECT_NEAR(toggle.knobX(), start + 9, 1e-9);

  toggle.scene.withoutAnimation([&] { toggle.on = false; });
  toggle.scene.rebuild();
  EXPECT_NEAR(toggle.knobX(), start, 1e-9);
}

TEST(UiAnimation, TimelineAsksForFramesOnlyWhileShownAndRunning) {
  bool shown = true;
  bool paused = false;
  double now = 0;
  auto body = [&] {
    return shown ? TimelineView(1.0 / 30, paused,
                                [](double time) { return Text(std::to_string(int(time * 30))); })
                 : View();
  };
  Scene scene(body, testing::environment(), {100, 40}, [&] { return now; });
  EXPECT_NEAR(*scene.state().nextFrameInterval(), 1.0 / 30, 1e-9);
  now = 1;
  scene.rebuild();
  EXPECT_TRUE(Inspector(scene.tree()).text("30"));
  paused = true;
  scene.rebuild();
  EXPECT_FALSE(scene.state().nextFrameInterval());
  paused = false;
  shown = false;
  scene.rebuild();
  EXPECT_FALSE(scene.state().nextFrameInterval());
}

TEST(UiAnimation, TimelinesAskForFramesNoFasterThanTheDisplay) {
  struct Case {
    std::vector<double> intervals;
    double frame;
  };
  const Case cases[] = {
      {{0}, 1.0 / 60},           {{0.005}, 1.0 / 60},       {{1.0 / 30}, 1.0 / 30},
      {{1, 1.0 / 30}, 1.0 / 30}, {{1.0 / 30, 0}, 1.0 / 60},
  };
  for (const Case& c : cases) {
    auto body = [&] {
      std::vector<View> timelines;
      for (double interval : c.intervals) {
        timelines.push_back(TimelineView(interval, false, [](double) { return Text("tick"); }));
      }
      return VStack(timelines);
    };
    Scene scene(body, testing::environment(), {100, 40}, [] { return 0.0; });
    ASSERT_TRUE(scene.state().nextFrameInterval());
    EXPECT_NEAR(*scene.state().nextFrameInterval(), c.frame, 1e-9) << c.intervals.front();
  }
}

}  // namespace
}  // namespace bramblet::ui

namespace bramblet::ui {
namespace {

int alphaOfScene(const Scene& scene) {
  QImage image = Surface::make(QSize(40, 40));
  QPainter painter(&image);
  scene.draw(painter, image.rect());
  painter.end();
  return testing::alphaAt(image, 10, 10);
}

TEST(UiAnimation, TransitionsFadeViewsInOnInsertionAndOutOnRemoval) {
  bool shown = true;
  double now = 0;
  auto body = [&] {
    View square = shown ? Rectangle()
                              .fill(Color::black())
                              .frame(20, 20)
                              .id("square")
                              .transition(Transition::fade(Animation::linear(1)),
                                          Transition::fade(Animation::linear(1)))
                        : View();
    return ZStack(Alignment::topLeading, {square}).frame(40, 40, Alignment::topLeading);
  };
  Scene scene(body, testing::environment(), {40, 40}, [&] { return now; });
  EXPECT_EQ(alphaOfScene(scene), 255);  // present from the start: not inserted

  shown = false;
  scene.rebuild();
  now = 0.5;
  scene.rebuild();
  EXPECT_NEAR(alphaOfScene(scene), 128, 2);  // still drawn while leaving ...
  EXPECT_TRUE(scene.state().nextFrameInterval());
  EXPECT_TRUE(EventRouter::hitTest(scene.tree().root(), {10, 10}, false).empty());  // not hit
  now = 1.1;
  scene.rebuild();
  EXPECT_EQ(alphaOfScene(scene), 0);  // ... and gone once it has left

  shown = true;
  now = 2;
  scene.rebuild();
  now = 2.25;
  scene.rebuild();
  EXPECT_NEAR(alphaOfScene(scene), 64, 2);
}

}  // namespace
}  // namespace bramblet::ui

namespace bramblet::ui {
namespace {

QImage drawScene(const Scene& scene) {
  QImage image = Surface::make(scene.size().toSize());
  QPainter painter(&image);
  scene.draw(painter, image.rect());
  painter.end();
  return image;
}

TEST(UiAnimation, AViewWithAnotherIdInTheSamePlaceLeavesAsTheNewOneArrives) {
  bool first = true;
  double now = 0;
  auto body = [&] {
    View square = first ? Rectangle().fill(Color::black()).frame(20, 20).id("first")
                        : Rectangle().fill(Color::black()).frame(20, 20).offset(20, 0).id("second");
    const Transition fade = Transition::fade(Animation::linear(1));
    return ZStack(Alignment::topLeading, {square.transition(fade, fade)})
        .frame(40, 40, Alignment::topLeading);
  };
  Scene scene(body, testing::environment(), {40, 40}, [&] { return now; });
  first = false;
  scene.rebuild();
  now = 0.5;
  scene.rebuild();
  const QImage halfway = drawScene(scene);
  EXPECT_NEAR(testing::alphaAt(halfway, 10, 10), 128, 2);  // the first one leaving
  EXPECT_NEAR(testing::alphaAt(halfway, 30, 10), 128, 2);  // the second one arriving
  now = 1.1;
  scene.rebuild();
  const QImage after = drawScene(scene);
  EXPECT_EQ(testing::alphaAt(after, 10, 10), 0);
  EXPECT_EQ(testing::alphaAt(after, 30, 10), 255);
}

// A switch in the panel's manner: the knob follows the stack's alignment, the track's colour
// and the label's opacity follow the value; nothing in it names an animation.
struct Switch {
  bool on = false;
  double now = 0;
  Scene scene{[this] { return body(); }, testing::environment(), {42, 40}, [this] { return now; }};

  View body() const {
    View track = Capsule().fill(on ? Color::rgb8(0, 200, 100) : Color::rgb8(200, 0, 100));
    View knob = Circle().fill(Color::white()).frame(20, 20).padding(2).accessibilityLabel("knob");
    View label = Rectangle().fill(Color::black()).frame(42, 10).opacity(on ? 1 : 0.2);
    return VStack(
        HorizontalAlignment::center, 6,
        {ZStack(on ? Alignment::trailing : Alignment::leading, {track, knob}).frame(42, 24),
         label});
  }
  double knobX() const { return Inspector(scene.tree()).label("knob")->frame.x(); }
};

TEST(UiAnimation, WhatChangesUnderATransactionMovesFramesColoursAndOpacities) {
  Switch view;
  EXPECT_EQ(view.knobX(), 0);
  view.scene.withAnimation(Animation::linear(1), [&] { view.on = true; });
  view.now = 0.5;
  view.scene.rebuild();  // a frame: no transaction of its own
  EXPECT_NEAR(view.knobX(), 9, 1e-9);
  QImage image = drawScene(view.scene);
  QColor track = image.pixelColor(5, 12);  // left of the knob, half-way along
  EXPECT_NEAR(track.red(), 100, 2);
  EXPECT_NEAR(track.green(), 100, 2);
  EXPECT_NEAR(track.blue(), 100, 2);
  EXPECT_NEAR(testing::alphaAt(image, 21, 35), 0.6 * 255, 2);

  view.now = 1.2;
  view.scene.rebuild();
  EXPECT_NEAR(view.knobX(), 18, 1e-9);
  EXPECT_FALSE(view.scene.state().nextFrameInterval());

  view.on = false;  // a change outside a transaction jumps
  view.scene.rebuild();
  EXPECT_EQ(view.knobX(), 0);
}

TEST(UiAnimation, AChangeMadeInATransactionOnALaterTurnStillAnimates) {
  Published<bool> on(false);
  double now = 0;
  auto body = [&] {
    View knob = Circle().frame(20, 20).accessibilityLabel("knob");
    return VStack({ZStack(on.get() ? Alignment::trailing : Alignment::leading,
                          {Rectangle().fill(Color::clear()), knob})
                       .frame(40, 20),
                   TimelineView(0, false, [](double time) { return Text(std::to_string(time)); })});
  };
  Scene scene(body, testing::environment(), {60, 60}, [&] { return now; });
  auto rebuilds = on.subscribe([&](bool) { scene.setNeedsRebuild(); });
  std::vector<std::function<void()>> later;  // the next turn of a run loop
  later.push_back([&] { withAnimation(Animation::linear(1), [&] { on.set(true); }); });

  for (auto& job : later) job();
  scene.rebuild();  // a timeline frame at the same moment leaves the animation running
  now = 0.5;
  scene.rebuild();
  EXPECT_NEAR(Inspector(scene.tree()).label("knob")->frame.x(), 10 + 10, 1e-9);
}

}  // namespace
}  // namespace bramblet::ui

namespace bramblet::ui {
namespace {

// A chip whose look follows `selected` with an animation of its own; `wide` changes the
// same view without being its animation's value.
struct Chip {
  bool selected = false;
  bool wide = false;
  double now = 0;
  Scene scene{[this] { return body(); }, testing::environment(), {80, 40}, [this] { return now; }};

  View body() const {
    return HStack(VerticalAlignment::center, 0,
                  {Circle()
                       .fill(selected ? Color::black() : Color::white())
                       .frame(40, 40)
                       .accessibilityLabel("dot"),
                   Rectangle()
                       .fill(Color::black())
                       .frame(wide ? 40 : 20, 10)
                       .accessibilityLabel("bar")})
        .frame(80, 40, Alignment::leading)
        .animation(Animation::linear(1), selected);
  }
  double barWidth() const { return Inspector(scene.tree()).label("bar")->frame.width(); }
  int dotGrey() const { return drawScene(scene).pixelColor(20, 20).red(); }
};

TEST(UiAnimation, AValueScopedAnimationStartsOnlyWhenItsValueChanges) {
  Chip chip;
  EXPECT_EQ(chip.dotGrey(), 255);
  chip.wide = true;  // another change in the same view: no animation of its own
  chip.scene.rebuild();
  EXPECT_EQ(chip.barWidth(), 40);

  chip.selected = true;  // no transaction: the value starts the animation
  chip.scene.rebuild();
  chip.now = 0.5;
  chip.scene.rebuild();
  EXPECT_NEAR(chip.dotGrey(), 128, 2);
  chip.wide = false;  // mid-way, a change of something else still jumps
  chip.scene.rebuild();
  EXPECT_EQ(chip.barWidth(), 20);
  chip.now = 1.1;
  chip.scene.rebuild();
  EXPECT_EQ(chip.dotGrey(), 0);
}

TEST(UiAnimation, ChangeActionsSeeTheOldAndNewValueAfterTheLayout) {
  int layout = 1;
  std::vector<std::pair<int, int>> seen;
  auto body = [&] {
    return Text("pile").onChange(
        layout, [&](const int& old, const int& now) { seen.emplace_back(old, now); });
  };
  Scene scene(body, testing::environment(), {80, 40}, [] { return 0.0; });
  scene.rebuild();  // same value: nothing
  layout = 2;
  scene.rebuild();
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 2}}));

  // Another view at the same place, watching a value of another type: its first value.
  std::string name = "few";
  Scene swapped(
      [&] {
        return layout == 2
                   ? Text("pile").onChange(
                         layout,
                         [&](const int& old, const int& now) { seen.emplace_back(old, now); })
                   : Text("pile").onChange(name, [](const std::string&, const std::string&) {});
      },
      testing::environment(), {80, 40}, [] { return 0.0; });
  layout = 3;
  swapped.rebuild();
  EXPECT_EQ(seen.size(), 1u);
}

// Two segments; only the selected one draws the knob, which carries the shared geometry.
struct Switcher {
  int selection = 0;
  double now = 0;
  Scene scene{[this] { return body(); }, testing::environment(), {220, 28}, [this] { return now; }};

  View segment(int index, Namespace space) {
    View knob = index == selection ? RoundedRectangle(6)
                                         .fill(Color::white())
                                         .accessibilityLabel("knob")
                                         .matchedGeometryEffect("knob", space)
                                   : View();
    return Text(index == 0 ? "Pile" : "History")
        .frame({.maxWidth = kInfinity, .maxHeight = kInfinity})
        .background(knob)
        .contentShape(Rectangle())
        .onTapGesture([this, index] {
          withAnimation(Animation::spring(0.3, 0.85), [&] {
            selection = index;
            scene.setNeedsRebuild();  // what a model's change tells its host
          });
        });
  }
  View body() {
    return WithNamespace([this](Namespace space) {
      return HStack(VerticalAlignment::center, 0, {segment(0, space), segment(1, space)})
          .padding(2)
          .frame(220, 28);
    });
  }
  QRectF knob() const { return Inspector(scene.tree()).label("knob")->frame; }
};

TEST(UiAnimation, AMatchedKnobSlidesFromTheOldSegmentToTheNewOne) {
  Switcher switcher;
  EXPECT_EQ(switcher.knob(), QRectF(2, 2, 108, 24));
  QPointF history = Inspector(switcher.scene.tree()).text("History")->frame.center();
  switcher.scene.router().mouseDown(history);
  switcher.scene.router().mouseUp(history);
  AnimatedValue progress(0);
  progress.retarget(1, Animation::spring(0.3, 0.85), 0);
  double low = 0, high = 0.3;  // the moment the spring is half-way
  for (int i = 0; i < 50; ++i)
    ((progress.value((low + high) / 2) < 0.5) ? low : high) = (low + high) / 2;
  switcher.now = low;
  switcher.scene.rebuild();
  EXPECT_NEAR(switcher.knob().x(), 2 + 54, 0.01);
  EXPECT_EQ(switcher.knob().size(), QSizeF(108, 24));
  switcher.now = 2;
  switcher.scene.rebuild();
  EXPECT_NEAR(switcher.knob().x(), 110, 1e-3);
}

}  // namespace
}  // namespace bramblet::ui

namespace bramblet::ui {
namespace {

// The chosen can's hop: it drops at once, rises past its place and settles.
KeyframeTrack hop() {
  return KeyframeTrack(
      {Keyframe::linear(6, 0), Keyframe::cubic(-2, 0.216), Keyframe::cubic(0, 0.144)});
}

TEST(UiKeyframes, TracksJumpGoStraightOrFollowASplineThroughTheirKeyframes) {
  KeyframeTrack ramp({Keyframe::linear(10, 1), Keyframe::linear(0, 0.5)});
  struct Case {
    const KeyframeTrack& track;
    double elapsed;
    double expected;
  };
  KeyframeTrack jump = hop();
  const Case cases[] = {
      {ramp, 0, 0},
      {ramp, 0.25, 2.5},
      {ramp, 1.25, 5},
      {ramp, 9, 0},
      {jump, -1, 0},
      {jump, 0, 6},
      {jump, 0.216, -2},
      {jump, 0.36, 0},
      {jump, 5, 0},
      // Half-way between 6 and -2: the spline already heads down at the next keyframe's
      // velocity, (0 - 6) / 0.36, so it lies 0.45 below the straight line.
      {jump, 0.108, 2.45},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(c.track.value(0, c.elapsed), c.expected, 1e-9) << c.elapsed;
  }
  // Smooth through the keyframe: the same slope on either side of it.
  double h = 1e-6;
  EXPECT_NEAR((jump.value(0, 0.216) - jump.value(0, 0.216 - h)) / h,
              (jump.value(0, 0.216 + h) - jump.value(0, 0.216)) / h, 1e-3);
  EXPECT_LT(jump.value(0, 0.23), -2);  // so it dips past -2 before settling at 0
}

TEST(UiKeyframes, AnAnimatorPlaysItsTracksEachTimeItsTriggerChanges) {
  struct Pose {
    double y = 0;
    double scale = 1;
  };
  int rises = 0;
  double now = 0;
  auto body = [&] {
    KeyframeTrack shrink(
        {Keyframe::linear(0.96, 0), Keyframe::cubic(1.01, 0.216), Keyframe::cubic(1, 0.144)});
    return KeyframeAnimator<Pose>(Pose{}, rises, {{&Pose::y, hop()}, {&Pose::scale, shrink}},
                                  [](const Pose& pose) {
                                    return Rectangle()
                                        .frame(130 * pose.scale, 10)
                                        .accessibilityLabel("can")
                                        .offset(0, pose.y);
                                  });
  };
  Scene scene(body, testing::environment(), {200, 40}, [&] { return now; });
  auto can = [&] { return Inspector(scene.tree()).label("can")->frame; };
  double rest = can().y();
  EXPECT_EQ(can().width(), 130);  // the first value plays nothing
  rises = 1;
  now = 10;
  scene.rebuild();
  EXPECT_NEAR(can().y(), rest + 6, 1e-9);
  EXPECT_NEAR(can().width(), 130 * 0.96, 1e-9);
  now = 10.216;
  scene.rebuild();
  EXPECT_NEAR(can().y(), rest - 2, 1e-9);
  EXPECT_TRUE(scene.state().nextFrameInterval());
  now = 11;
  scene.rebuild();
  EXPECT_NEAR(can().y(), rest, 1e-9);
  EXPECT_FALSE(scene.state().nextFrameInterval());
  rises = 2;  // again
  scene.rebuild();
  EXPECT_NEAR(can().y(), rest + 6, 1e-9);
}

}  // namespace
}  // namespace bramblet::ui

namespace bramblet::ui {
namespace {

// The counting card's spinner: its own state starts the turn when it appears.
View spinner() {
  return Stateful<bool>(false, [](const Binding<bool>& turning) {
    return Rectangle()
        .frame(20, 2)
        .rotationEffect(turning() ? 2 * std::numbers::pi : 0)
        .frame(24, 24)
        .onAppear([turning] {
          withAnimation(Animation::linear(0.9).repeatForever(), [&] { turning.set(true); });
        });
  });
}

double turnOf(const Placed& placed) {
  if (const auto* node = dynamic_cast<const TransformNode*>(placed.node)) {
    QLineF bar = node->transform(placed).map(QLineF(0, 0, 1, 0));
    return std::fmod(std::atan2(bar.dy(), bar.dx()) + 2 * std::numbers::pi, 2 * std::numbers::pi);
  }
  for (const Placed& child : placed.children) {
    if (double turn = turnOf(child); turn >= 0) return turn;
  }
  return -1;
}

TEST(UiAnimation, ASpinnerStartsTurningWhenItAppearsAndKeepsTurning) {
  double now = 0;
  Scene scene(spinner, testing::environment(), {24, 24}, [&] { return now; });
  for (double t : {0.225, 0.9 + 0.45, 9 * 0.9 + 0.675}) {
    now = t;
    scene.rebuild();
    EXPECT_NEAR(turnOf(scene.tree().root()), std::fmod(t, 0.9) / 0.9 * 2 * std::numbers::pi, 1e-6)
        << t;
    EXPECT_TRUE(scene.state().nextFrameInterval());
  }
}

}  // namespace
}  // namespace bramblet::ui
