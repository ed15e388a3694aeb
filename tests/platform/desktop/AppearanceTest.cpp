#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/desktop/Appearance.h"
#include "platform/desktop/TrayStatusItem.h"
#include "tests/platform/desktop/DesktopTestEnvironment.h"

namespace bramblet {
namespace {

TEST(Appearance, TemplateKeepsItsShapeAndTakesTheInk) {
  const QImage can = testing::canTemplate();
  const QColor ink = labelColor(Appearance::dark);
  const QImage tinted = tintedTemplate(can, ink);
  const QPoint inside(9, 12), outside(0, 0);
  ASSERT_EQ(qAlpha(can.pixel(inside)), 255);
  EXPECT_EQ(tinted.pixelColor(inside).rgb(), ink.rgb());
  EXPECT_NEAR(tinted.pixelColor(inside).alphaF(), ink.alphaF(), 0.01);
  EXPECT_EQ(qAlpha(tinted.pixel(outside)), 0);
}

TEST(Appearance, OverrideForTestsAndDemos) {
  setenv("BRAMBLET_APPEARANCE", "dark", 1);
  EXPECT_EQ(currentAppearance(), Appearance::dark);
  setenv("BRAMBLET_APPEARANCE", "light", 1);
  EXPECT_EQ(currentAppearance(), Appearance::light);
  unsetenv("BRAMBLET_APPEARANCE");
}

// The offscreen platform has no tray, like a desktop without one.
TEST(TrayStatusItem, WithoutATrayThereIsNoButtonAndItIsToldOnce) {
  ::testing::internal::CaptureStderr();
  TrayStatusItem item;
  EXPECT_FALSE(item.hasButton());
  item.setImage(testing::canTemplate(), true);
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(testing::occurrences(told, std::string(TrayStatusItem::noTrayLine) + "\n"), 1) << told;
  EXPECT_EQ(item.buttonFrame(), std::nullopt);
  EXPECT_EQ(item.imageSize(), (ScreenSize{18, 18}));
}

}  // namespace
}  // namespace bramblet
