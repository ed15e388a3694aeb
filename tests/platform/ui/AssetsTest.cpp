#include <gtest/gtest.h>

#include <fstream>

#include "UiTesting.h"
#include "platform/ui/AssetCatalog.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Image.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Shape.h"
#include "support/TempDir.h"

namespace bramblet::ui {
namespace {

TEST(UiAssets, NamedColoursFollowTheAppearance) {
  auto catalog = testing::environment().assets;
  EXPECT_EQ(catalog->color("InkPrimary", ColorScheme::light), QColor("#1F1A14"));
  EXPECT_EQ(catalog->color("InkPrimary", ColorScheme::dark), QColor("#F3EEE7"));
  EXPECT_EQ(catalog->color("Hairline", ColorScheme::light)->alpha(), 0x1A);
}

TEST(UiAssets, MissingNamesAreAbsentAndDrawNothing) {
  Environment env = testing::environment();
  EXPECT_FALSE(env.assets->color("NoSuchColour", ColorScheme::light));
  EXPECT_FALSE(env.assets->imageSize("NoSuchImage"));
  EXPECT_FALSE(env.assets->hasImage("../assets/images/SampleCan"));
  View view = VStack({Image("NoSuchImage").accessibilityLabel("img"),
                      Rectangle().fill(Color::named("NoSuchColour")).frame(10, 10)});
  LayoutTree tree(view, {20, 20}, env);
  EXPECT_EQ(Inspector(tree).label("img")->frame.size(), QSizeF(0, 0));
  QImage image = snapshot(tree, 1);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ASSERT_EQ(testing::alphaAt(image, x, y), 0);
  }
}

TEST(UiAssets, AnUnreadableCatalogueHasNoColours) {
  bramblet::testing::TempDir dir;
  std::ofstream(dir / "colors.json") << "{ not json";
  auto catalog = AssetCatalog::load(dir.path());
  EXPECT_FALSE(catalog->color("InkPrimary", ColorScheme::light));
  auto none = AssetCatalog::load(dir / "missing");
  EXPECT_FALSE(none->hasImage("SampleCan"));
}

TEST(UiFonts, BundledFacesAreFoundByTheirPostScriptNames) {
  struct Case {
    const char* name;
    const char* family;
    int weight;
  };
  const Case cases[] = {
      {"Inter-Regular", "Inter", 400},
      {"Inter-Medium", "Inter", 500},
      {"Inter-SemiBold", "Inter", 600},
      {"Inter-Bold", "Inter", 700},
      {"IBMPlexMono", "IBM Plex Mono", 400},
      {"IBMPlexMono-Medm", "IBM Plex Mono", 500},
      {"IBMPlexMono-SmBld", "IBM Plex Mono", 600},
  };
  for (const Case& c : cases) {
    auto face = Fonts::face(c.name);
    ASSERT_TRUE(face) << c.name;
    EXPECT_EQ(face->family, c.family) << c.name;
    EXPECT_EQ(face->weight, c.weight) << c.name;
    QFont font = Font::custom(c.name, 12).qfont();
    EXPECT_EQ(QFontInfo(font).family(), c.family) << c.name;
  }
  EXPECT_FALSE(Fonts::face("Helvetica-Nonexistent"));
}

TEST(UiFonts, LineHeightIsAscenderPlusDescenderPlusGap) {
  // The design tool's figure for Inter regular 14.
  EXPECT_NEAR(Font::custom("Inter-Regular", 14).lineHeight(), 16.953125, 0.01);
}

TEST(UiFonts, RegisteringAFolderWithoutFontsRegistersNothing) {
  bramblet::testing::TempDir dir;
  std::filesystem::create_directory(dir / "fonts");
  std::ofstream(dir / "fonts" / "notes.ttf") << "not a font";
  EXPECT_EQ(Fonts::registerBundled(Resources(dir.path())), 0);
  EXPECT_EQ(Fonts::registerBundled(Resources(dir / "missing")), 0);
}

}  // namespace
}  // namespace bramblet::ui
