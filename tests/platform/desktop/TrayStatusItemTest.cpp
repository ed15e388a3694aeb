#include <gtest/gtest.h>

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

TEST(TrayStatusItem, NoPictureGivesNoImageSize) {
  TrayStatusItem item;
  item.setImage(std::nullopt, true);
  EXPECT_EQ(item.imageSize(), std::nullopt);
}

}  // namespace
}  // namespace bramblet
