#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/desktop/TrayStatusItem.h"
#include "tests/platform/desktop/DesktopTestEnvironment.h"

namespace bramblet {
namespace {

using testing::processEventsUntil;
using testing::virtualDesktop;

TEST(TrayStatusItem, IconAppearsInTheTrayAndAClickReachesTheAction) {
  TrayStatusItem item;
  ASSERT_TRUE(item.hasButton());
  item.setImage(testing::canTemplate(), true);
  item.setAccessibilityDescription("Bramblet, can is empty");
  int clicks = 0;
  item.setAction([&] { ++clicks; });

  const auto frame = testing::restingButtonFrame(item);
  ASSERT_TRUE(frame.has_value());
  // trayer runs along the top edge of the 1280 x 800 screen, so the button touches its top.
  EXPECT_NEAR(frame->maxY(), 800, 1);
  EXPECT_GT(frame->width(), 0);
  EXPECT_EQ(item.imageSize(), (ScreenSize{18, 18}));

  EXPECT_TRUE(virtualDesktop->screenshot(testing::screenshotPath("desktop-tray")));

  const int x = int(frame->midX());
  const int y = int(800 - frame->midY());
  ASSERT_TRUE(virtualDesktop->click(x, y));
  EXPECT_TRUE(processEventsUntil([&] { return clicks == 1; }));
}

// The tray's window for the icon, as Qt draws it.
QWidget* trayIconWidget() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qstrcmp(widget->metaObject()->className(), "QSystemTrayIconSys") == 0) return widget;
  }
  return nullptr;
}

QColor middleOf(QWidget* widget) {
  const QImage shown = widget->grab().toImage();
  return shown.pixelColor(shown.width() / 2, shown.height() / 2);
}

TEST(TrayStatusItem, ACrossFadeEndsOnTheNewPicture) {
  TrayStatusItem item;
  QImage black(18, 18, QImage::Format_ARGB32_Premultiplied), white = black;
  black.fill(Qt::black);
  white.fill(Qt::white);
  item.setImage(black, false);
  ASSERT_TRUE(testing::restingButtonFrame(item).has_value());
  QWidget* icon = trayIconWidget();
  ASSERT_NE(icon, nullptr);
  EXPECT_TRUE(processEventsUntil([&] { return middleOf(icon) == QColor(Qt::black); }));

  item.crossFadeImage(white, false, 0.15);
  EXPECT_TRUE(processEventsUntil([&] { return middleOf(icon) == QColor(Qt::white); }));
  EXPECT_EQ(item.imageSize(), (ScreenSize{18, 18}));
  // A picture set plainly during a fade replaces it at once and stays.
  item.crossFadeImage(black, false, 0.15);
  item.setImage(white, false);
  testing::settle(300);
  EXPECT_EQ(middleOf(icon), QColor(Qt::white));
}

TEST(TrayStatusItem, WorkHeldForTheFirstPictureRunsOnceTheTrayHasTheIcon) {
  TrayStatusItem item;
  item.setImage(testing::canTemplate(), true);
  std::optional<bool> embedded;
  item.whenDrawn([&] { embedded = item.buttonFrame().has_value(); });
  EXPECT_FALSE(embedded.has_value());  // not within the turn that showed the icon
  EXPECT_TRUE(processEventsUntil([&] { return embedded.has_value(); }));
  EXPECT_EQ(embedded, true);
  // Once drawn, later work runs at once.
  bool later = false;
  item.whenDrawn([&] { later = true; });
  EXPECT_TRUE(later);
}

TEST(TrayStatusItem, NoPictureGivesNoImageSize) {
  TrayStatusItem item;
  item.setImage(std::nullopt, true);
  EXPECT_EQ(item.imageSize(), std::nullopt);
}

}  // namespace
}  // namespace bramblet
