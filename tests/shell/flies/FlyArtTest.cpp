#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "shell/flies/art/FlyArt.h"

namespace bramblet {
namespace {

using Glyph = FlyPose::Glyph;

constexpr double pixelsPerPoint = 10;
const QColor red(200, 0, 0);

FlyPose fly(Glyph glyph = Glyph::wingsUp) {
  FlyPose pose;
  pose.glyph = glyph;
  pose.scale = 1;
  pose.barInk = false;
  return pose;
}

// A 20 x 10 point canvas with the fly's centre at its middle.
QImage render(const FlyPose& pose, const QColor& dotColor = red) {
  QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.scale(pixelsPerPoint, pixelsPerPoint);
  FlyArt::draw({pose}, painter, dotColor, {10, 5});
  return image;
}

// The colour at a point of the fly's own coordinates (x towards its head).
QColor at(const QImage& image, double x, double y) {
  return image.pixelColor(static_cast<int>((10 + x) * pixelsPerPoint),
                          static_cast<int>((5 + y) * pixelsPerPoint));
}

int opaquePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 127;
  }
  return count;
}

TEST(FlyArtTest, AFlyOfNoAlphaDrawsNothing) {
  FlyPose pose = fly();
  pose.alpha = 0;
  EXPECT_EQ(opaquePixels(render(pose)), 0);
  pose.glyph = Glyph::dot;
  EXPECT_EQ(opaquePixels(render(pose)), 0);
}

// Faded as a whole: every pixel at half the alpha of the opaque fly, so the far wing shows no
// more through the near one than at full alpha.
TEST(FlyArtTest, AHalfTransparentFlyIsFadedAsOneShape) {
  for (const Glyph glyph : {Glyph::wingsUp, Glyph::wingsDown, Glyph::shoo}) {
    FlyPose pose = fly(glyph);
    const QImage opaque = render(pose);
    pose.alpha = 0.5;
    const QImage faded = render(pose);
    int worst = 0;
    for (int y = 0; y < opaque.height(); ++y) {
      for (int x = 0; x < opaque.width(); ++x) {
        worst =
            std::max(worst, std::abs(qAlpha(faded.pixel(x, y)) - qAlpha(opaque.pixel(x, y)) / 2));
      }
    }
    EXPECT_LE(worst, 2) << static_cast<int>(glyph);
  }
}

TEST(FlyArtTest, OnlyTheSignOfTheFacingMirrorsTheFly) {
  FlyPose right = fly();
  FlyPose left = fly();
  left.facing = -1;
  FlyPose halfLeft = fly();
  halfLeft.facing = -0.5;
  const QImage mirrored = render(right).mirrored(true, false);
  EXPECT_EQ(render(left), render(halfLeft));
  // The head sits on the left, where the mirrored image has it (one pixel column apart at
  // most, from the canvas' even width).
  EXPECT_EQ(at(render(left), -2.4, -0.3), FlyArt::ink());
  EXPECT_EQ(at(mirrored, -2.4, -0.3), FlyArt::ink());
  EXPECT_EQ(qAlpha(at(render(left), 2.4, -0.3).rgba()), qAlpha(at(mirrored, 2.4, -0.3).rgba()));
}

TEST(FlyArtTest, BarInkTakesTheDotColourForBodyAndEyeOnly) {
  FlyPose bar = fly();
  bar.barInk = true;
  const QImage barFly = render(bar);
  EXPECT_EQ(at(barFly, 0, 0.8), red);          // body
  EXPECT_EQ(at(barFly, 2.835, -0.63), red);    // eye
  const QColor wing = at(barFly, -0.3, -3.4);  // the far wing alone: white at 0.28
  EXPECT_NEAR(wing.alphaF(), 0.28, 0.01);
  EXPECT_EQ(wing.red(), 255);

  const QImage pileFly = render(fly());
  EXPECT_EQ(at(pileFly, 0, 0.8), FlyArt::ink());
  EXPECT_EQ(at(pileFly, 2.835, -0.63), FlyArt::eye());
}

TEST(FlyArtTest, ADotIgnoresScaleAndFacing) {
  FlyPose dot = fly(Glyph::dot);
  const QImage plain = render(dot);
  dot.scale = 3;
  dot.facing = -1;
  EXPECT_EQ(render(dot), plain);
  EXPECT_EQ(at(plain, 0, 0), red);
  const double area = M_PI * 1.1 * 1.1 * pixelsPerPoint * pixelsPerPoint;
  EXPECT_NEAR(opaquePixels(plain), area, area * 0.03);
}

TEST(FlyArtTest, ScaleGrowsTheFlyAboutItsCentre) {
  FlyPose small = fly();
  small.scale = 0.7;
  EXPECT_NEAR(opaquePixels(render(small)), opaquePixels(render(fly())) * 0.49,
              opaquePixels(render(fly())) * 0.03);
}

TEST(FlyArtTest, DotColourFollowsTheBarsLook) {
  EXPECT_EQ(FlyArt::dotColor(Appearance::light), FlyArt::ink());
  EXPECT_EQ(FlyArt::dotColor(Appearance::dark), QColor::fromRgbF(1, 1, 1));
}

}  // namespace
}  // namespace bramblet
