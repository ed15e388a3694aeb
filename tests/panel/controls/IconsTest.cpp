#include <gtest/gtest.h>

#include "panel/controls/GearIcon.h"
#include "panel/controls/HeapIcon.h"
#include "panel/controls/ListIcon.h"

namespace bramblet {
namespace {

QRectF rounded(const QRectF& r) {
  auto r3 = [](double v) { return std::round(v * 1000) / 1000; };
  return QRectF(QPointF(r3(r.left()), r3(r.top())), QPointF(r3(r.right()), r3(r.bottom())));
}

TEST(Icons, GlyphsScaleWithTheirRectangle) {
  using PathOf = QPainterPath (*)(const QRectF&);
  const struct {
    const char* name;
    PathOf path;
    QRectF rect;
    QRectF bounds;
  } cases[] = {
      // The gear stretches each axis on its own.
      {"gear",
       GearIcon::GearOutline::path,
       {0, 0, 20, 20},
       QRectF(QPointF(3.5, 3), QPointF(16.5, 16.2))},
      {"gear wide",
       GearIcon::GearOutline::path,
       {10, 0, 40, 20},
       QRectF(QPointF(17, 3), QPointF(43, 16.2))},
      // Heap and list take their unit from the width alone, so a wide rectangle lets them
      // reach below its bottom.
      {"heap", HeapIcon::path, {0, 0, 14, 14}, QRectF(QPointF(1.5, 5), QPointF(12.5, 12.5))},
      {"heap wide", HeapIcon::path, {0, 0, 28, 14}, QRectF(QPointF(3, 10), QPointF(25, 25))},
      {"list", ListIcon::path, {0, 0, 14, 14}, QRectF(QPointF(1.5, 2.5), QPointF(12.5, 11.5))},
      {"list wide", ListIcon::path, {2, 4, 28, 14}, QRectF(QPointF(5, 9), QPointF(27, 27))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rounded(c.path(c.rect).boundingRect()), c.bounds);
  }
}

TEST(Icons, TheGearIsOneClosedOutlineOfTwentyFourCorners) {
  QPainterPath gear = GearIcon::GearOutline::path({0, 0, 20, 20});
  EXPECT_EQ(gear.elementAt(0).x, 8.6);
  EXPECT_EQ(gear.elementAt(0).y, 3.0);
  // 24 corners and the closing line back to the first.
  ASSERT_EQ(gear.elementCount(), 25);
  EXPECT_EQ(QPointF(gear.elementAt(24)), QPointF(gear.elementAt(0)));
  EXPECT_EQ(ListIcon::path({0, 0, 14, 14}).toSubpathPolygons().size(), 3u);
}

}  // namespace
}  // namespace bramblet
