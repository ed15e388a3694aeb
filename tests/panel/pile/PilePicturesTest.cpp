/*
 * Checks that the catalogue has a usable picture for every pile kind and saves sheets of them for
 * people to look at. The first test renders each picture at 64 by 64 and measures where its solid
 * pixels lie. The second arranges all kinds at six sizes and writes one PNG per colour scheme and
 * scale, where only the saving is checked.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "engine/PileKind.h"
#include "platform/ui/AssetCatalog.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/Shape.h"
#include "platform/ui/UiTesting.h"

namespace bramblet {
namespace {

struct Bounds {
  // The limits start inverted so that the first solid pixel sets all four. A picture without any
  // keeps bottom at -1 and fails the ground line check.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};

Bounds opaqueBounds(const QImage& image) {
  Bounds bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // Pixels less than half opaque are ignored, so soft edges do not widen the measured bounds.
      if (qAlpha(image.pixel(x, y)) < 128) continue;
      bounds.left = std::min(bounds.left, x);
      bounds.right = std::max(bounds.right, x);
      bounds.top = std::min(bounds.top, y);
      bounds.bottom = std::max(bounds.bottom, y);
    }
  }
  return bounds;
}

// Every kind has its square picture standing on one ground line, clear of the sides, so
// that any picture can take any slot of a composition.
TEST(PilePicturesTest, EveryKindHasASquarePictureOnTheCommonGround) {
  const auto env = ui::testing::environment();
  for (const PileKind kind : allPileKinds) {
    const std::string name = imageName(kind);
    // A missing picture ends the test here, before its size and pixels are asked for.
    ASSERT_TRUE(env.assets->hasImage(name)) << name;
    EXPECT_EQ(env.assets->imageSize(name), QSizeF(64, 64)) << name;
    // At this size pixel indices run from 0 to 63, so the limits below leave two clear columns on
    // each side and one clear row on top, with the lowest solid row between 53 and 56.
    const Bounds drawn = opaqueBounds(env.assets->render(name, {64, 64}, std::nullopt));
    EXPECT_GE(drawn.left, 2) << name;
    EXPECT_LE(drawn.right, 61) << name;
    EXPECT_GE(drawn.top, 1) << name;
    EXPECT_GE(drawn.bottom, 53) << name;
    EXPECT_LE(drawn.bottom, 56) << name;
  }
}

// The sheet people look at: every picture at the list's, the pop-over's and the heap's
// sizes, on the pile's surface in both appearances.
TEST(PilePicturesTest, SheetAtEveryDrawnSize) {
  const double sizes[] = {26, 36, 40, 56, 72, 96};
  for (const auto scheme : {ui::ColorScheme::light, ui::ColorScheme::dark}) {
    std::vector<ui::View> rows;
    for (const PileKind kind : allPileKinds) {
      std::vector<ui::View> cells;
      for (const double size : sizes) {
        cells.push_back(ui::Image(imageName(kind)).resizable().frame(size, size));
      }
      rows.push_back(ui::HStack(ui::VerticalAlignment::bottom, 10, cells));
    }
    auto env = ui::testing::environment();
    env.colorScheme = scheme;
    const auto sheet = ui::VStack(ui::HorizontalAlignment::leading, 6, rows)
                           .padding(10)
                           .background(ui::Color::named("PileSurface"));
    // The six sizes add up to 326 and their five gaps to 50. The height counts 19 rows of 96 with
    // 18 gaps, so it has to change along with the number of kinds.
    const QSizeF size(10 * 2 + 326 + 50, 10 * 2 + 19 * 96 + 18 * 6);
    const char* suffix = scheme == ui::ColorScheme::light ? "light" : "dark";
    for (const double scale : {1.0, 2.0}) {
      const QImage image = ui::snapshot(sheet, size, scale, env);
      // The scale is cast to int for the name, since std::to_string on a double would write
      // 2.000000.
      const auto file =
          std::filesystem::current_path() / ("pile-pictures-" + std::string(suffix) + "@" +
                                             std::to_string(static_cast<int>(scale)) + "x.png");
      EXPECT_TRUE(image.save(QString::fromStdString(file.string()))) << file;
    }
  }
}

}  // namespace
}  // namespace bramblet
