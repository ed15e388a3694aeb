#include <gtest/gtest.h>

#include "platform/desktop/ScreenCoordinates.h"

namespace bramblet {
namespace {

struct Case {
  const char* name;
  QRect primary;
  ScreenRect yUp;
  QRectF qt;
};

TEST(ScreenCoordinates, ConvertsRectanglesBothWays) {
  const Case cases[] = {
      // A 360 x 480 panel whose top edge sits 30 points below the top of a 1280 x 800 screen.
      {"panel under the bar", QRect(0, 0, 1280, 800), makeScreenRect(100, 290, 360, 480),
       QRectF(100, 30, 360, 480)},
      {"the whole main screen", QRect(0, 0, 1280, 800), makeScreenRect(0, 0, 1280, 800),
       QRectF(0, 0, 1280, 800)},
      // A second screen above the main one has y-up coordinates beyond the main screen's top.
      {"screen above the main one", QRect(0, 0, 1280, 800), makeScreenRect(0, 800, 1920, 1080),
       QRectF(0, -1080, 1920, 1080)},
      // A primary screen that does not start at Qt's origin.
      {"offset primary", QRect(1920, 200, 1280, 800), makeScreenRect(1920, 0, 1280, 800),
       QRectF(1920, 200, 1280, 800)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScreenCoordinates::toQt(c.yUp, c.primary), c.qt);
    EXPECT_EQ(ScreenCoordinates::fromQt(c.qt, c.primary), c.yUp);
  }
}

TEST(ScreenCoordinates, ConvertsPoints) {
  const QRect primary(0, 0, 1280, 800);
  EXPECT_EQ(ScreenCoordinates::toQt(ScreenPoint{10, 790}, primary), QPointF(10, 10));
  EXPECT_EQ(ScreenCoordinates::fromQt(QPointF(10, 10), primary), (ScreenPoint{10, 790}));
}

TEST(ScreenGeometry, EdgesAndIntersections) {
  const ScreenRect r = makeScreenRect(10, 20, 100, 50);
  EXPECT_EQ(r.maxX(), 110);
  EXPECT_EQ(r.midX(), 60);
  EXPECT_EQ(r.maxY(), 70);
  EXPECT_TRUE(r.contains({10, 20}));
  EXPECT_FALSE(r.contains({110, 20}));
  EXPECT_EQ(r.intersectionArea(makeScreenRect(60, 45, 100, 100)), 50 * 25);
  EXPECT_EQ(r.intersectionArea(makeScreenRect(200, 0, 10, 10)), 0);
}

}  // namespace
}  // namespace bramblet
