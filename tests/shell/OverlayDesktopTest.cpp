// The truck run's strip and the flies' window on a real X display with a tray along the top.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>

#include "platform/core/Resources.h"
#include "platform/desktop/QtScreens.h"
#include "platform/desktop/TrayStatusItem.h"
#include "platform/desktop/X11OverlaySupport.h"
#include "platform/ui/AssetCatalog.h"
#include "shell/CanImage.h"
#include "shell/flies/FlySwarm.h"
#include "shell/flies/art/FlyArt.h"
#include "shell/flies/overlay/FlyOverlay.h"
#include "shell/flies/overlay/FlyPanelStage.h"
#include "shell/truck/TruckRunTimeline.h"
#include "shell/truck/overlay/TruckRunGeometry.h"
#include "shell/truck/overlay/TruckRunOverlay.h"
#include "tests/platform/desktop/DesktopTestEnvironment.h"

// Last: Xlib's macros break the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace bramblet {
namespace {

using testing::processEventsUntil;
using testing::virtualDesktop;

// A plain window that counts the presses reaching it.
class Beneath : public QRasterWindow {
 public:
  // Frameless, so the given rectangle is exactly the area that takes clicks. Showing is
  // asynchronous on X: wait for isExposed before clicking or covering the window.
  explicit Beneath(const QRect& geometry) {
    setFlags(Qt::FramelessWindowHint);
    setGeometry(geometry);
    show();
  }
  int presses = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(QRect(QPoint(), size()), QColor(120, 170, 220));
  }
  void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// Puts a real can into the tray and finds where it landed. The frame is optional, so each test
// asserts it before going on.
struct TrayFixture {
  TrayFixture() {
    const auto can = CanImage::make(CanState::full, false, *assets, 1);
    item.setImage(can->image, true);
    button = testing::restingButtonFrame(item);
  }

  std::shared_ptr<const ui::AssetCatalog> assets =
      ui::AssetCatalog::load(Resources::main().folder("assets"));
  TrayStatusItem item;
  QtScreens screens;
  X11OverlaySupport support;
  std::optional<ScreenRect> button;
};

TEST(TruckRunOverlay, DrawsTheRunOverTheBarAndLetsClicksThrough) {
  TrayFixture f;
  ASSERT_TRUE(f.button);
  const auto geometry = TruckRunGeometry::current(f.item, f.screens, f.support);
  ASSERT_TRUE(geometry);
  // The bar is at Qt's y = 0, but screen rectangles count from the bottom: 800 - 24 = 776.
  EXPECT_EQ(geometry->screenFrame, makeScreenRect(0, 776, 1280, 24));

  // Without a compositor the strip would paint black: no geometry, so the run cross-fades.
  virtualDesktop->setCompositor(false);
  EXPECT_FALSE(TruckRunGeometry::current(f.item, f.screens, f.support));
  // Puts the compositor back before anything is shown, since the rest of the test and the other
  // tests use the same desktop.
  virtualDesktop->setCompositor(true);
  ASSERT_TRUE(TruckRunGeometry::current(f.item, f.screens, f.support));

  // Lies wholly under the strip, so a press can reach it only through the strip.
  Beneath beneath(QRect(200, 0, 120, 24));
  ASSERT_TRUE(processEventsUntil([&] { return beneath.isExposed(); }));
  TruckRunOverlay overlay(f.assets);
  f.item.setImage(std::nullopt, true);  // the strip draws the can now
  overlay.show(TruckRunRenderer::palette(f.item), geometry->screenFrame);
  ASSERT_NE(overlay.window(), nullptr);
  const TruckRunTimeline timeline{geometry->layout, CanState::full, CanState::empty};
  // Every moment below is shifted by the timeline's own extra time, so the three pictures follow
  // the timeline if that time changes.
  const double e = timeline.extraTime();
  const std::pair<const char*, double> moments[] = {
      {"drive-in", e + 1.4}, {"lift", 2.62 + e}, {"pull-away", 3.35 + e + 0.6}};
  for (const auto& [name, t] : moments) {
    overlay.render(timeline.frame(t));
    // Gives the new frame time to reach the display before the screenshot is taken.
    testing::settle(300);
    EXPECT_TRUE(virtualDesktop->screenshot(testing::screenshotPath(std::string("strip-") + name)));
  }
  // The middle of the window beneath: 200 + 120 / 2 = 260 across and 24 / 2 = 12 down.
  ASSERT_TRUE(virtualDesktop->click(260, 12));
  EXPECT_TRUE(processEventsUntil([&] { return beneath.presses == 1; }));

  overlay.hide();
  EXPECT_EQ(overlay.window(), nullptr);
}

// Sends real clicks at three situations in turn: on a fly, beside it, and on the same fly once its
// target is gone. Both counters are read each time, because a click must reach exactly one of the
// two windows.
TEST(FlyPanelStage, TakesClicksOnAFlyAndLetsClicksBesideItThrough) {
  TrayFixture f;
  ASSERT_TRUE(f.button);
  const auto geometry = TruckRunGeometry::current(f.item, f.screens, f.support);
  ASSERT_TRUE(geometry);
  const ScreenRect frame = FlyOverlay::panelFrame(*geometry);
  // Turns the bottom-up frame into Qt's top-down one. With the bar at 776 the frame's upper edge
  // is 780, so Qt's y is 800 - 780 = 20.
  const QRect qtFrame(int(frame.minX()), int(800 - frame.maxY()), 72, 20);
  // Reaches 20 points past the flies' window on both sides and 10 below, so a click that passes
  // through lands here even close to the edge.
  Beneath beneath(qtFrame.adjusted(-20, 0, 20, 10));
  ASSERT_TRUE(processEventsUntil([&] { return beneath.isExposed(); }));

  FlyPanelStage stage;
  std::vector<Point> clicks;
  stage.onClick = [&](Point p) { clicks.push_back(p); };
  stage.show(FlyArt::ink(), frame);
  const auto poses = FlySwarm::stillPoses();
  stage.render(poses);
  std::vector<Point> centres;
  for (const FlyPose& pose : poses) centres.push_back(pose.center);
  // Drawing flies does not make them clickable; the targets are set separately, in the same box
  // coordinates as the poses.
  stage.setClickTargets(centres);
  testing::settle(300);
  EXPECT_TRUE(virtualDesktop->screenshot(testing::screenshotPath("flies-under-the-can")));

  const Point fly = poses[0].center;  // box coordinates
  // From box to window by adding the inset, then to the screen by adding the window's corner. The
  // box's y grows downwards, so it is added to Qt's y without a flip.
  const int x = qtFrame.x() + int(FlyStage::boxInset.x + fly.x);
  const int y = qtFrame.y() + int(FlyStage::boxInset.y + fly.y);
  ASSERT_TRUE(virtualDesktop->click(x, y));
  EXPECT_TRUE(processEventsUntil([&] { return clicks.size() == 1; }));
  EXPECT_EQ(beneath.presses, 0);

  ASSERT_TRUE(virtualDesktop->click(x - 9, y));  // 9 points left of the leftmost fly
  EXPECT_TRUE(processEventsUntil([&] { return beneath.presses == 1; }));
  // The earlier click on the fly is still the only one the stage has reported.
  EXPECT_EQ(clicks.size(), 1u);

  stage.setClickTargets({});  // shooed or still: every click goes through
  ASSERT_TRUE(virtualDesktop->click(x, y));
  EXPECT_TRUE(processEventsUntil([&] { return beneath.presses == 2; }));
  EXPECT_EQ(clicks.size(), 1u);
  stage.hide();
  EXPECT_EQ(stage.window(), nullptr);
}

// Says, as a window manager would, that `window` is active and full screen (or that nothing is).
void announceFullScreen(unsigned long window) {
  Display* display = XOpenDisplay(virtualDesktop->display().c_str());
  ASSERT_NE(display, nullptr);
  const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  // Xlib reads format 32 data as an array of long, even where long has 64 bits. Passing the
  // address of a narrower integer would make it read past the value.
  const long fullScreen = long(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
  const long id = long(window);
  if (window) {
    // The state goes on the window before the window is named active, so whoever reacts to the
    // active window already finds it full screen.
    XChangeProperty(display, Window(window), state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&fullScreen), 1);
    XChangeProperty(display, DefaultRootWindow(display), active, XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&id), 1);
  } else {
    XDeleteProperty(display, DefaultRootWindow(display), active);
  }
  // Closing performs a final sync, so the server has handled the changes when this returns and the
  // caller can check at once.
  XCloseDisplay(display);
}

TEST(X11OverlaySupport, AnActiveFullScreenWindowOnTheBarsScreenTakesTheStripAway) {
  TrayFixture f;
  ASSERT_TRUE(f.button);
  Beneath game(QRect(0, 0, 1280, 800));
  ASSERT_TRUE(processEventsUntil([&] { return game.isExposed(); }));
  announceFullScreen(game.winId());
  EXPECT_EQ(f.support.fullScreenWindow(), makeScreenRect(0, 0, 1280, 800));
  EXPECT_FALSE(TruckRunGeometry::current(f.item, f.screens, f.support));
  // Also cleans up: the property sits on the root window and would outlast this connection, hiding
  // the strip from later tests.
  announceFullScreen(0);
  EXPECT_EQ(f.support.fullScreenWindow(), std::nullopt);
  EXPECT_TRUE(TruckRunGeometry::current(f.item, f.screens, f.support));
}

}  // namespace
}  // namespace bramblet
