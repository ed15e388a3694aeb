#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>

#include "UiTesting.h"
#include "platform/observe/Published.h"
#include "platform/observe/Subscription.h"
#include "platform/ui/Host.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Transaction.h"

namespace bramblet::ui {
namespace {

void click(Host& host, QPointF at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, host.mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, host.mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&host, &press);
  QApplication::sendEvent(&host, &release);
}

TEST(UiHost, ClicksChangeStateAndTheViewIsRebuiltOnALaterTurn) {
  int count = 0;
  auto body = [&] {
    return VStack({Text("Count: " + std::to_string(count)),
                   Button("Add", plainButtonStyle(), [&] { ++count; }).accessibilityLabel("add")});
  };
  Host host(body, testing::environment(), {200, 100}, Host::Chrome::panel);
  QPointF button = Inspector(host.scene().tree()).label("add")->frame.center();
  click(host, button);
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(Inspector(host.scene().tree()).text("Count: 0"));  // not yet
  QApplication::processEvents();
  EXPECT_TRUE(Inspector(host.scene().tree()).text("Count: 1"));
}

TEST(UiHost, AModelChangedInATransactionOnALaterTurnAnimatesInEveryHostShowingIt) {
  Published<bool> on(false);
  auto body = [&] {
    View knob = Circle().frame(20, 20).accessibilityLabel("knob");
    return ZStack(on.get() ? Alignment::trailing : Alignment::leading,
                  {Rectangle().fill(Color::clear()), knob})
        .frame(100, 20);
  };
  Host first(body, testing::environment(), {100, 20}, Host::Chrome::titled);
  Host second(body, testing::environment(), {100, 20}, Host::Chrome::titled);
  for (Host* host : {&first, &second}) {
    host->keep(on.subscribe([host](bool) { host->setNeedsRebuild(); }));
  }
  QTimer::singleShot(0, [&] { withAnimation(Animation::linear(10), [&] { on.set(true); }); });
  QApplication::processEvents();
  for (Host* host : {&first, &second}) {
    double x = Inspector(host->scene().tree()).label("knob")->frame.x();
    EXPECT_LT(x, 40);  // laid out at once, under the transaction: on its way, not arrived
    EXPECT_TRUE(host->scene().state().nextFrameInterval());
  }
}

// The panel re-reads its clock once a minute; a change animated meanwhile still moves at the
// display's pace, not at the minute's.
TEST(UiHost, AnAnimationUnderASlowTimelineGetsItsFramesAtOnce) {
  Published<bool> on(false);
  auto body = [&] {
    return TimelineView(60, false, [&](double) {
      View knob = Circle().frame(20, 20).accessibilityLabel("knob");
      return ZStack(on.get() ? Alignment::trailing : Alignment::leading,
                    {Rectangle().fill(Color::clear()), knob})
          .frame(100, 20);
    });
  };
  Host host(body, testing::environment(), {100, 20}, Host::Chrome::titled);
  host.keep(on.subscribe([&](bool) { host.setNeedsRebuild(); }));
  host.show();
  auto knobX = [&] { return Inspector(host.scene().tree()).label("knob")->frame.x(); };
  // Shown, painted, and the minute's frame scheduled.
  for (int turn = 0; turn < 10; ++turn) QApplication::processEvents();
  QTimer::singleShot(0, [&] { withAnimation(Animation::linear(0.1), [&] { on.set(true); }); });
  QElapsedTimer waited;
  waited.start();
  while (knobX() < 80 && waited.elapsed() < 5'000) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  EXPECT_EQ(knobX(), 80);
}

TEST(UiHost, ViewsSeeWhetherTheirWindowIsShown) {
  auto body = [] {
    return EnvironmentReader(
        [](const Environment& env) { return Text(env.windowVisible ? "shown" : "hidden"); });
  };
  Host host(body, testing::environment(), {100, 40}, Host::Chrome::titled);
  auto shows = [&](const char* text) {
    // Exposing, painting and the rebuild that follows each take a turn of the event loop.
    for (int turn = 0; turn < 10 && !Inspector(host.scene().tree()).text(text); ++turn) {
      QApplication::processEvents();
    }
    return Inspector(host.scene().tree()).text(text).has_value();
  };
  EXPECT_TRUE(shows("hidden"));
  host.show();
  EXPECT_TRUE(shows("shown"));
  host.hide();
  EXPECT_TRUE(shows("hidden"));
}

TEST(UiHost, KeepsSubscriptionsForItsLifetime) {
  bool cancelled = false;
  {
    Host host([] { return Text("x"); }, testing::environment(), {20, 20}, Host::Chrome::titled);
    host.keep(Subscription([&] { cancelled = true; }));
    EXPECT_FALSE(cancelled);
  }
  EXPECT_TRUE(cancelled);
}

TEST(UiHost, HiddenHostsDrawNoFrames) {
  Host host([] { return TimelineView(0, false, [](double t) { return Text(std::to_string(t)); }); },
            testing::environment(), {100, 40}, Host::Chrome::titled);
  host.setNeedsRebuild();
  QApplication::processEvents();
  EXPECT_TRUE(host.scene().state().nextFrameInterval());  // the timeline asks ...
  auto timers = host.findChildren<QTimer*>();
  for (QTimer* timer : timers) EXPECT_FALSE(timer->isActive());  // ... but nothing runs
}

TEST(UiHost, DrawsAtThePixelRatioOfTheDeviceItIsRenderedInto) {
  // A half-point line at x = 20 covers exactly one pixel at twice the points.
  auto body = [] {
    return ZStack(Alignment::topLeading, {Rectangle()
                                              .fill(Color::black())
                                              .frame(0.5, 20)
                                              .padding(Edge::leading, 20)
                                              .padding(Edge::top, 20)})
        .frame(100, 100, Alignment::topLeading)
        .background(Color::white());
  };
  Host host(body, testing::environment(), {100, 100}, Host::Chrome::panel);
  QImage image(host.size() * 2, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(2);
  image.fill(Qt::transparent);
  host.render(&image);
  int x = 20 * 2;
  int y = 30 * 2;
  EXPECT_EQ(image.pixelColor(x, y), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(x + 1, y), QColor(Qt::white));
}

TEST(UiHost, ANewEnvironmentIsDrawnAtOnce) {
  // The view picks its fill from the scheme itself, so only a rebuild shows the new one.
  auto body = [] {
    return EnvironmentReader([](const Environment& env) {
      return Rectangle().fill(env.colorScheme == ColorScheme::dark ? Color::white()
                                                                   : Color::black());
    });
  };
  Host host(body, testing::environment(), {40, 40}, Host::Chrome::titled);
  auto centre = [&host] {
    QImage image(host.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    host.render(&image);
    return image.pixelColor(20, 20);
  };
  EXPECT_EQ(centre(), QColor(Qt::black));
  Environment dark = testing::environment();
  dark.colorScheme = ColorScheme::dark;
  host.setEnvironment(dark);
  EXPECT_EQ(centre(), QColor(Qt::white));
  EXPECT_EQ(host.scene().environment().colorScheme, ColorScheme::dark);
}

}  // namespace
}  // namespace bramblet::ui
