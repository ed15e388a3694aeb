#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Resources.h"
#include "platform/ui/AssetCatalog.h"
#include "shell/truck/TruckRunTimeline.h"
#include "shell/truck/overlay/TruckRunRenderer.h"

namespace bramblet {
namespace {

// A can at x = 160 in a 360 x 24 strip.
const TruckRunTimeline timeline{TruckRunLayout{Rect(160, 3, 18, 18), Size{360, 24}},
                                CanState::overflowing, CanState::empty};

std::shared_ptr<const ui::AssetCatalog> catalogue() {
  static const auto assets = ui::AssetCatalog::load(Resources::main().folder("assets"));
  return assets;
}

QImage drawn(const TruckRunFrame& frame, double scale, const TruckRunRenderer::Palette& palette,
             QColor background = Qt::transparent) {
  QImage image(int(360 * scale), int(24 * scale), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(background);
  QPainter painter(&image);
  TruckRunRenderer::draw(frame, painter, palette, *catalogue());
  return image;
}

TEST(TruckRunRenderer, DrawsNothingOutsideTheBoundsItReports) {
  const TruckRunRenderer::Palette palette{Qt::black, QColor(236, 236, 234)};
  for (const double t : {0.0, 1.0, 2.1, 2.4, 2.62, 2.75, 3.2, 3.5, 3.8, 4.5}) {
    SCOPED_TRACE(t);
    const TruckRunFrame frame = timeline.frame(t);
    const QImage image = drawn(frame, 2, palette);
    const std::vector<Rect> areas = TruckRunRenderer::bounds(frame);
    int outside = 0, inside = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(image.pixel(x, y)) == 0) continue;
        const double px = (x + 0.5) / 2, py = (y + 0.5) / 2;
        bool within = false;
        for (const Rect& b : areas) {
          within |= px >= b.minX() && px <= b.maxX() && py >= b.minY() && py <= b.maxY();
        }
        ++(within ? inside : outside);
      }
    }
    EXPECT_EQ(outside, 0);
    EXPECT_GT(inside, 100);
  }
}

TEST(TruckRunRenderer, TheKnockoutIsTheBarsColourOrTheUsualOneOfItsLook) {
  EXPECT_EQ(TruckRunRenderer::knockoutColor(Appearance::dark),
            QColor::fromRgbF(0.17f, 0.17f, 0.18f));
  EXPECT_EQ(TruckRunRenderer::knockoutColor(Appearance::light),
            QColor::fromRgbF(0.925f, 0.925f, 0.918f));
}

TEST(TruckRunRenderer, TiltsOnlyTheCan) {
  const TruckRunRenderer::Palette palette{Qt::black, std::nullopt};
  TruckRunFrame frame = timeline.frame(2.4);  // parked, can lifted, no tilt
  frame.flies.clear();
  const QImage upright = drawn(frame, 1, palette);
  frame.canTilt = -7;
  const QImage tilted = drawn(frame, 1, palette);
  EXPECT_EQ(upright.copy(0, 0, 150, 24), tilted.copy(0, 0, 150, 24));  // the truck
  EXPECT_NE(upright.copy(158, 0, 22, 24), tilted.copy(158, 0, 22, 24));
}

// The drive-in, the lift and the pull-away on a light and a dark bar at 1x and 2x, kept in
// <build>/screenshots for people to look at.
TEST(TruckRunRenderer, Snapshots) {
  const char* home = std::getenv("BRAMBLET_TEST_HOME");
  const auto folder = std::filesystem::path(home ? home : ".") / ".." / "screenshots";
  std::filesystem::create_directories(folder);
  struct Bar {
    const char* name;
    QColor background;
    Appearance look;
  };
  const Bar bars[] = {{"light", QColor(236, 236, 234), Appearance::light},
                      {"dark", QColor(43, 43, 46), Appearance::dark}};
  const std::pair<const char*, double> moments[] = {
      {"drive-in", 0.6}, {"lift", 2.62}, {"pull-away", 3.75}};
  for (const Bar& bar : bars) {
    for (const double scale : {1.0, 2.0}) {
      for (const auto& [name, t] : moments) {
        const QImage image =
            drawn(timeline.frame(t), scale, {labelColor(bar.look), bar.background}, bar.background);
        const auto file = folder / ("truck-run-" + std::string(name) + "-" + bar.name + "@" +
                                    std::to_string(int(scale)) + "x.png");
        EXPECT_TRUE(image.save(QString::fromStdString(file.string())));
      }
    }
  }
}

}  // namespace
}  // namespace bramblet
