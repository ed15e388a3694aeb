#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>

#include "platform/desktop/QtOverlayWindow.h"
#include "platform/desktop/QtPanelWindow.h"
#include "platform/desktop/QtScreens.h"
#include "tests/platform/desktop/DesktopTestEnvironment.h"

namespace bramblet {
namespace {

using testing::processEventsUntil;
using testing::virtualDesktop;

// Paints one colour (with alpha) and counts the presses that reach it.
class PaintedWindow : public QRasterWindow {
 public:
  explicit PaintedWindow(QColor color, bool rounded = false) : color_(color), rounded_(rounded) {}
  int presses = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(QRect(QPoint(), size()), Qt::transparent);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(color_);
    painter.setPen(Qt::NoPen);
    if (rounded_) {
      painter.drawRoundedRect(QRectF(QPoint(), size()), 12, 12);
    } else {
      painter.drawRect(QRect(QPoint(), size()));
    }
  }
  void mousePressEvent(QMouseEvent*) override { ++presses; }

 private:
  QColor color_;
  bool rounded_;
};

TEST(QtScreens, MainScreenWithFrameAndPointer) {
  QtScreens screens;
  const auto main = screens.mainScreen();
  ASSERT_TRUE(main);
  EXPECT_EQ(main->frame, makeScreenRect(0, 0, 1280, 800));
  ASSERT_TRUE(virtualDesktop->movePointer(100, 50));
  EXPECT_TRUE(processEventsUntil([&] { return screens.mouseLocation() == ScreenPoint{100, 750}; }));
  EXPECT_EQ(screens.screenContaining(makeScreenRect(1200, 700, 200, 200))->name, main->name);
  EXPECT_EQ(screens.screenContaining(makeScreenRect(2000, 0, 10, 10)), std::nullopt);
}

TEST(QtPanelWindow, OpensAtAYUpOriginAndCloses) {
  PaintedWindow desktopBehind(QColor(40, 110, 200));
  desktopBehind.setGeometry(700, 0, 580, 600);
  desktopBehind.show();
  PaintedWindow content(QColor(250, 250, 245, 235), true);
  QtPanelWindow panel(content);
  EXPECT_EQ(panel.size(), (ScreenSize{360, 480}));

  // Under a tray at the top right: the top edge 30 points below the screen's top.
  const ScreenPoint origin{900, 800 - 30 - 480};
  panel.setOrigin(origin);
  panel.orderFront(true);
  ASSERT_TRUE(processEventsUntil([&] { return content.isExposed(); }));
  EXPECT_EQ(content.geometry(), QRect(900, 30, 360, 480));
  EXPECT_EQ(panel.frame(), (ScreenRect{origin, {360, 480}}));
  EXPECT_TRUE(content.flags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(content.flags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(content.mask().contains(QPoint(0, 0)));  // rounded corners
  EXPECT_TRUE(content.mask().contains(QPoint(180, 240)));
  testing::settle();
  EXPECT_TRUE(virtualDesktop->screenshot(testing::screenshotPath("desktop-panel")));

  ASSERT_TRUE(virtualDesktop->click(1080, 270));
  EXPECT_TRUE(processEventsUntil([&] { return content.presses == 1; }));

  const WId id = content.winId();
  panel.orderOut();
  EXPECT_FALSE(panel.isVisible());
  panel.orderFront(false);  // hidden, never destroyed: the same window comes back
  EXPECT_TRUE(panel.isVisible());
  EXPECT_EQ(content.winId(), id);
}

TEST(QtOverlayWindow, LetsClicksThroughUntilToldOtherwiseWithoutReCreation) {
  PaintedWindow below(QColor(30, 160, 90));
  below.setGeometry(100, 100, 400, 200);
  below.show();
  ASSERT_TRUE(processEventsUntil([&] { return below.isExposed(); }));

  PaintedWindow strip(QColor(200, 40, 40, 120));
  QtOverlayWindow overlay(strip, true);
  overlay.setFrame(makeScreenRect(50, 800 - 250, 500, 100));  // y-up: Qt's y 150 ... 250
  overlay.orderFront();
  ASSERT_TRUE(processEventsUntil([&] { return strip.isExposed(); }));
  EXPECT_EQ(strip.geometry(), QRect(50, 150, 500, 100));
  EXPECT_TRUE(strip.flags().testFlag(Qt::X11BypassWindowManagerHint));
  testing::settle();
  EXPECT_TRUE(virtualDesktop->screenshot(testing::screenshotPath("desktop-overlay")));

  ASSERT_TRUE(virtualDesktop->click(300, 200));
  EXPECT_TRUE(processEventsUntil([&] { return below.presses == 1; }));
  EXPECT_EQ(strip.presses, 0);

  const WId id = strip.winId();
  overlay.setIgnoresMouse(false);
  EXPECT_FALSE(overlay.ignoresMouse());
  ASSERT_TRUE(virtualDesktop->click(301, 201));
  EXPECT_TRUE(processEventsUntil([&] { return strip.presses == 1; }));
  EXPECT_EQ(below.presses, 1);

  overlay.setIgnoresMouse(true);
  ASSERT_TRUE(virtualDesktop->click(300, 200));
  EXPECT_TRUE(processEventsUntil([&] { return below.presses == 2; }));
  EXPECT_EQ(strip.presses, 1);
  EXPECT_EQ(strip.winId(), id);
  EXPECT_TRUE(strip.isVisible());
}

}  // namespace
}  // namespace bramblet
