#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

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

// The largest difference in any channel between two images of one size.
int largestDifference(const QImage& a, const QImage& b) {
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  }
  return largest;
}

TEST(UiMaterial, BlendedByItselfMatchesQtsOwnFill) {
  // Unclipped, a material blends its pixels itself; under a clip it leaves the fill to Qt.
  // Over a translucent backdrop, faded, at an odd offset and size: the same pixels.
  View backdrop = HStack(VerticalAlignment::center, 0,
                         {Rectangle().fill(Color::rgb8(30, 90, 200, 0.6)).frame(100, 100),
                          Circle().fill(Color::rgb8(240, 200, 40)).frame(100, 100)});
  auto card = [&](bool clipped) {
    View whole = ZStack(Alignment::topLeading, {backdrop, RoundedRectangle(11)
                                                              .fill(Material::popover)
                                                              .opacity(0.7)
                                                              .frame(131, 57)
                                                              .padding(Edge::leading, 33.5)
                                                              .padding(Edge::top, 21.25)})
                     .frame(200, 100, Alignment::topLeading);
    return clipped ? whole.clipped() : whole;  // a clip of the whole picture hides nothing
  };
  for (double scale : {1.0, 2.0}) {
    const QImage direct = snapshot(card(false), {200, 100}, scale);
    const QImage throughQt = snapshot(card(true), {200, 100}, scale);
    EXPECT_LE(largestDifference(direct, throughQt), 1) << scale;
    // The card is there: its blur differs from the sharp backdrop beneath.
    EXPECT_GT(largestDifference(direct, snapshot(backdrop.frame(200, 100, Alignment::topLeading),
                                                 {200, 100}, scale)),
              40)
        << scale;
  }
}

TEST(UiMaterial, OverNothingDrawsNothing) {
  QImage image = snapshot(cardOver(View()), {200, 100}, 2);
  EXPECT_EQ(testing::alphaAt(image, 200, 100), 0);
}

}  // namespace
}  // namespace bramblet::ui
