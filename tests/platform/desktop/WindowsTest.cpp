#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QScreen>

#include "platform/desktop/QtOverlayWindow.h"
#include "platform/desktop/QtPanelWindow.h"
#include "platform/desktop/QtScreens.h"
#include "platform/desktop/QtTitledWindow.h"
#include "platform/ui/Host.h"
#include "platform/ui/Shape.h"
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

// A panel's view: a card that counts the clicks on it, inset 20 points so that the host's own
// pixels show around it.
struct PanelFixture {
  int presses = 0;
  ui::Host host{[this] {
                  return ui::RoundedRectangle(12)
                      .fill(ui::Color::rgb8(250, 250, 245, 0.92))
                      .onTapGesture([this] { ++presses; })
                      .padding(20);
                },
                ui::Environment{}, QSizeF(360, 480), ui::Host::Chrome::panel};
  QtPanelWindow panel{host, ui::Color::rgb8(247, 243, 236)};
};

constexpr const char* kBlurBehind = "_KDE_NET_WM_BLUR_BEHIND_REGION";

TEST(QtPanelWindow, HostsTheViewAtExactlyItsSizeOpensAtAYUpOriginAndCloses) {
  PaintedWindow desktopBehind(QColor(40, 110, 200));
  desktopBehind.setGeometry(700, 0, 580, 600);
  desktopBehind.show();
  PanelFixture fixture;
  QtPanelWindow& panel = fixture.panel;
  EXPECT_EQ(panel.size(), (ScreenSize{360, 480}));

  // Under a tray at the top right: the top edge 30 points below the screen's top.
  const ScreenPoint origin{900, 800 - 30 - 480};
  panel.setOrigin(origin);
  panel.orderFront(true);
  ui::Host& host = fixture.host;
  ASSERT_TRUE(processEventsUntil([&] { return host.windowHandle()->isExposed(); }));
  EXPECT_EQ(host.geometry(), QRect(900, 30, 360, 480));
  EXPECT_EQ(panel.frame(), (ScreenRect{origin, {360, 480}}));
  EXPECT_TRUE(host.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(host.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(host.mask().contains(QPoint(0, 0)));  // rounded corners
  EXPECT_TRUE(host.mask().contains(QPoint(180, 240)));
  EXPECT_FALSE(host.opaqueFill());  // the compositor blends it
  EXPECT_EQ(host.grab().toImage().pixelColor(10, 240).alpha(), 0);
  testing::settle();
  EXPECT_TRUE(virtualDesktop->screenshot(testing::screenshotPath("desktop-panel")));

  ASSERT_TRUE(virtualDesktop->click(1080, 270));
  EXPECT_TRUE(processEventsUntil([&] { return fixture.presses == 1; }));

  const WId id = host.winId();
  panel.orderOut();
  EXPECT_FALSE(panel.isVisible());
  panel.orderFront(false);  // hidden, never destroyed: the same window comes back
  EXPECT_TRUE(panel.isVisible());
  EXPECT_EQ(host.winId(), id);
}

TEST(QtPanelWindow, AsksForBlurBehindOnlyWhereTheWindowManagerOffersIt) {
  PanelFixture fixture;
  fixture.panel.setOrigin({40, 200});
  fixture.panel.orderFront(false);
  const WId id = fixture.host.winId();
  EXPECT_FALSE(virtualDesktop->windowProperty(id, kBlurBehind));

  virtualDesktop->setRootProperty(kBlurBehind, std::vector<long>{});
  fixture.panel.orderOut();
  fixture.panel.orderFront(false);
  const auto region = virtualDesktop->windowProperty(id, kBlurBehind);
  virtualDesktop->setRootProperty(kBlurBehind, std::nullopt);
  ASSERT_TRUE(region);
  // x, y, width, height quadruples covering the rounded shape: its middle row spans the width.
  ASSERT_FALSE(region->empty());
  ASSERT_EQ(region->size() % 4, 0u);
  bool spansMiddle = false;
  for (std::size_t i = 0; i < region->size(); i += 4) {
    const long y = (*region)[i + 1], height = (*region)[i + 3];
    if ((*region)[i] == 0 && (*region)[i + 2] == 360 && y <= 240 && 240 < y + height) {
      spansMiddle = true;
    }
  }
  EXPECT_TRUE(spansMiddle);

  fixture.panel.orderOut();
  fixture.panel.orderFront(false);  // no longer announced: the request is withdrawn
  EXPECT_FALSE(virtualDesktop->windowProperty(id, kBlurBehind));
}

TEST(QtPanelWindow, WithoutACompositorTheWindowIsFilledOpaque) {
  PanelFixture fixture;
  fixture.panel.setOrigin({40, 200});
  virtualDesktop->setCompositor(false);
  fixture.panel.orderFront(false);
  const QImage withoutCompositor = fixture.host.grab().toImage();
  virtualDesktop->setCompositor(true);
  EXPECT_EQ(withoutCompositor.pixelColor(10, 240), QColor(247, 243, 236));
  EXPECT_EQ(withoutCompositor.pixelColor(180, 240).alpha(), 255);

  fixture.panel.orderOut();
  fixture.panel.orderFront(false);  // each opening looks again
  EXPECT_FALSE(fixture.host.opaqueFill());
  EXPECT_EQ(fixture.host.grab().toImage().pixelColor(10, 240).alpha(), 0);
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

TEST(QtTitledWindow, OpensCentredOnThePointersScreenAtAFixedSizeAndOnlyHidesOnClose) {
  ui::Host host([] { return ui::Rectangle().fill(ui::Color::rgb8(250, 247, 241)); },
                ui::Environment{}, QSizeF(520, 480), ui::Host::Chrome::titled);
  QtTitledWindow window(host);
  int closes = 0, activations = 0;
  window.setOnClose([&] { ++closes; });
  window.setOnBecameActive([&] { ++activations; });
  window.setTitle("Welcome to Bramblet");
  ASSERT_TRUE(virtualDesktop->movePointer(640, 400));
  ASSERT_TRUE(processEventsUntil([] { return QCursor::pos() == QPoint(640, 400); }));

  window.present();
  ASSERT_TRUE(processEventsUntil([&] { return activations == 1; }));
  EXPECT_EQ(host.geometry(), QRect((1280 - 520) / 2, (800 - 480) / 2, 520, 480));
  EXPECT_EQ(host.minimumSize(), QSize(520, 480));
  EXPECT_EQ(host.maximumSize(), QSize(520, 480));
  EXPECT_TRUE(host.windowFlags().testFlag(Qt::WindowCloseButtonHint));
  EXPECT_FALSE(host.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(host.windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(host.windowTitle(), "Welcome to Bramblet");

  window.close();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(closes, 1);
  window.close();  // already closed: the hook does not run again
  EXPECT_EQ(closes, 1);
  window.present();  // never deleted: it comes back, active again
  EXPECT_TRUE(processEventsUntil([&] { return activations == 2; }));
  EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace bramblet
