#include <gtest/gtest.h>

#include "UiTesting.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/Shape.h"

namespace bramblet::ui {
namespace {

// A black and a white half meeting at x = 100, and a card of material across the seam inside
// a compositing group and a shadow: layers that start empty, so the card must look through
// them to the window's pixels.
View cardOver(const View& backdrop) {
  return ZStack(Alignment::topLeading,
                {backdrop, RoundedRectangle(14)
                               .fill(Material::regular)
                               .compositingGroup()
                               .shadow(Color::black().opacity(0.25), 16, 0, 12)
                               .frame(160, 60)
                               .padding(Edge::leading, 20)
                               .padding(Edge::top, 20)})
      .frame(200, 100, Alignment::topLeading);
}

View halves(Color left, Color right) {
  return HStack(VerticalAlignment::center, 0,
                {Rectangle().fill(left).frame(100, 100), Rectangle().fill(right).frame(100, 100)});
}

int greyAt(const QImage& image, double x, double y, double scale) {
  return qGray(image.pixel(int(x * scale), int(y * scale)));
}

TEST(UiMaterial, BlursTheWindowsPixelsBeneathThroughTheLayersItIsDrawnIn) {
  for (double scale : {1.0, 2.0}) {
    QImage image = snapshot(cardOver(halves(Color::black(), Color::white())), {200, 100}, scale);
    // Far from the seam the halves stay as they were; across it the card mixes them, evenly
    // at the seam itself.
    EXPECT_LT(greyAt(image, 30, 50, scale), 12) << scale;
    EXPECT_GT(greyAt(image, 170, 50, scale), 243) << scale;
    EXPECT_NEAR(greyAt(image, 100, 50, scale), 128, 16) << scale;
    int previous = -1;
    for (double x = 80; x <= 120; x += 5) {
      int grey = greyAt(image, x, 50, scale);
      EXPECT_GT(grey, previous) << "x " << x << " at " << scale;
      EXPECT_GT(grey, 20);
      EXPECT_LT(grey, 235);
      previous = grey;
    }
    EXPECT_EQ(qAlpha(image.pixel(int(100 * scale), int(50 * scale))), 255);
    // Outside the card the seam stays sharp.
    EXPECT_EQ(greyAt(image, 99, 10, scale), 0);
    EXPECT_EQ(greyAt(image, 101, 10, scale), 255);
  }
}

TEST(UiMaterial, SeesWhatWasDrawnBeforeItInsideItsOwnLayer) {
  // Over a transparent window, inside a group: only the black half drawn into the group
  // first lies beneath the card.
  View grouped = ZStack(Alignment::topLeading, {Rectangle().fill(Color::black()).frame(100, 100),
                                                RoundedRectangle(14)
                                                    .fill(Material::regular)
                                                    .frame(160, 60)
                                                    .padding(Edge::leading, 20)
                                                    .padding(Edge::top, 20)})
                     .compositingGroup()
                     .frame(200, 100, Alignment::topLeading);
  QImage image = snapshot(grouped, {200, 100}, 2);
  EXPECT_EQ(qAlpha(image.pixel(60, 100)), 255);
  EXPECT_NEAR(qAlpha(image.pixel(200, 100)), 128, 24);  // the seam, half covered
  EXPECT_LT(qAlpha(image.pixel(330, 100)), 12);
}

TEST(UiMaterial, FollowsABackdropThatChanges) {
  // The blur is kept while the pixels beneath stay the same, never after they change.
  for (int round = 0; round < 2; ++round) {
    QImage dark = snapshot(cardOver(halves(Color::black(), Color::black())), {200, 100}, 2);
    QImage light = snapshot(cardOver(halves(Color::white(), Color::white())), {200, 100}, 2);
    EXPECT_LT(greyAt(dark, 100, 50, 2), 4);
    EXPECT_GT(greyAt(light, 100, 50, 2), 251);
  }
}

TEST(UiMaterial, OverNothingDrawsNothing) {
  QImage image = snapshot(cardOver(View()), {200, 100}, 2);
  EXPECT_EQ(testing::alphaAt(image, 200, 100), 0);
}

}  // namespace
}  // namespace bramblet::ui
