#include <gtest/gtest.h>

#include <cmath>

#include "panel/pile/PileLayout.h"

namespace bramblet {
namespace {

// Half the side of the box a square of `size` needs when turned by `degrees`.
double halfExtent(double size, double degrees) {
  const double radians = degrees * M_PI / 180;
  return size / 2 * (std::abs(std::cos(radians)) + std::abs(std::sin(radians)));
}

// The pile card is 328 wide and, with a banner, 208 high at every density; the heap sits on
// its bottom edge. Everything must fit that frame.
TEST(ShippedLayoutsTest, TheThreeCompositionsFitThePileCard) {
  const auto& layouts = PileLayout::all();
  struct Expected {
    PileLayout::Name name;
    std::size_t minReal, maxReal;
    bool fillers;
  };
  const Expected expected[] = {
      {PileLayout::Name::few, 10, 14, false},
      {PileLayout::Name::full, 16, 20, true},
      {PileLayout::Name::overflowing, 25, 31, true},
  };
  ASSERT_EQ(layouts.size(), 3u);
  for (const auto& e : expected) {
    const auto layout = PileLayout::named(e.name);
    ASSERT_TRUE(layout) << rawValue(e.name);
    SCOPED_TRACE(std::string(rawValue(e.name)));
    EXPECT_EQ(layout->width, 328);
    EXPECT_LE(layout->height, 208);
    const std::size_t real = layout->realSlots().size();
    EXPECT_GE(real, e.minReal);
    EXPECT_LE(real, e.maxReal);
    EXPECT_EQ(layout->hasFiller(), e.fillers);
    for (const auto& slot : layout->slots) {
      EXPECT_GE(slot.size, 40);
      EXPECT_LE(slot.size, 96);
      EXPECT_LE(std::abs(slot.rotation), 25);
      const double half = halfExtent(slot.size, slot.rotation);
      EXPECT_GE(slot.cx - half, 0) << slot.cx;
      EXPECT_LE(slot.cx + half, layout->width) << slot.cx;
      EXPECT_GE(slot.cy - half, 0) << slot.cy;
      EXPECT_LE(slot.cy + half, layout->height) << slot.cy;
    }
    auto ovals = layout->contactShadows;
    if (layout->shadow) ovals.push_back(*layout->shadow);
    for (const auto& oval : ovals) {
      EXPECT_GT(oval.w, 0);
      EXPECT_GT(oval.h, 0);
      EXPECT_GE(oval.x, 0);
      EXPECT_GE(oval.y, 0);
      EXPECT_LE(oval.x + oval.w, layout->width);
      EXPECT_LE(oval.y + oval.h, layout->height);
    }
  }
}

}  // namespace
}  // namespace bramblet
