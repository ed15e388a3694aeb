/*
 * Checks the menu can's picture and spoken text for each state, with and without the "something
 * new" dot, at 1x and 2x. The checks call the image maker directly and read back its description,
 * size and single pixels, so no window or tray takes part. Nearly all of them draw from one shared
 * asset catalog; one loads a catalog from a folder that does not exist, to see the failure path.
 * The last test writes a contact sheet for people to look at.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <filesystem>

#include "platform/core/Resources.h"
#include "platform/desktop/Appearance.h"
#include "platform/ui/AssetCatalog.h"
#include "shell/CanImage.h"

namespace bramblet {
namespace {

// Loads the catalog on the first call and keeps it in a static, so the returned reference stays
// valid for the whole test run.
const ui::AssetCatalog& assets() {
  static const auto catalog = ui::AssetCatalog::load(Resources::main().folder("assets"));
  return *catalog;
}

// The order here is the column order on the sheet below, which has room for exactly these five
// states times two dot settings. A sixth state needs a wider sheet.
constexpr CanState allStates[] = {CanState::empty, CanState::filling, CanState::full,
                                  CanState::overflowing, CanState::atTheCurb};

TEST(CanImage, EachStateHasItsPictureAndSpokenDescription) {
  struct Case {
    CanState state;
    const char* asset;
    const char* description;
  };
  const Case cases[] = {
      {CanState::empty, "MenuCanEmpty", "Bramblet, can is empty"},
      {CanState::filling, "MenuCanFilling", "Bramblet, can is filling"},
      {CanState::full, "MenuCanFull", "Bramblet, can is full"},
      {CanState::overflowing, "MenuCanOverflowing", "Bramblet, over your limit"},
      {CanState::atTheCurb, "MenuCanCurb", "Bramblet, pickup is next"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CanImage::assetName(c.state), c.asset);
    const auto plain = CanImage::make(c.state, false, assets(), 1);
    ASSERT_TRUE(plain.has_value()) << c.asset;
    EXPECT_EQ(plain->description, c.description);
    // At scale 2 the 18-point can becomes 36 x 36 pixels with a device pixel ratio of 2, so it
    // still lays out as 18 points.
    const auto dotted = CanImage::make(c.state, true, assets(), 2);
    ASSERT_TRUE(dotted.has_value());
    EXPECT_EQ(dotted->description, std::string(c.description) + ", something new to see");
    EXPECT_EQ(dotted->image.size(), QSize(36, 36));
    EXPECT_EQ(dotted->image.devicePixelRatio(), 2);
  }
}

TEST(CanImage, TheDotSitsInTheTopRightCornerWithAClearRingAroundIt) {
  for (const double scale : {1.0, 2.0}) {
    const auto plain = CanImage::make(CanState::full, false, assets(), scale);
    const auto dotted = CanImage::make(CanState::full, true, assets(), scale);
    ASSERT_TRUE(plain && dotted);
    // The dot's centre in points, cut down to a whole pixel: (15, 2) at scale 1 and (31, 5) at
    // scale 2.
    const QPoint centre(int(15.75 * scale), int(2.75 * scale));
    // The undotted can must be transparent here, or the opaque pixel checked next could come from
    // the art and not from the dot.
    EXPECT_EQ(qAlpha(plain->image.pixel(centre)), 0) << "the art keeps the corner free";
    EXPECT_EQ(qAlpha(dotted->image.pixel(centre)), 255) << scale;
    // Just outside the dot, inside the cut ring.
    EXPECT_EQ(qAlpha(dotted->image.pixel(int(18.6 * scale), int(2.75 * scale))), 0) << scale;
  }
}

TEST(CanImage, AMissingPictureIsAbsent) {
  // Loading a missing folder still yields a catalog that can be dereferenced; the failure shows
  // only when a picture is asked for.
  const auto empty = ui::AssetCatalog::load("/nonexistent");
  EXPECT_EQ(CanImage::make(CanState::full, true, *empty, 1), std::nullopt);
}

// For people to look at: every can tinted as on a dark and a light bar, with and without the
// dot, at its real size and at 2x, in <build>/screenshots/tray-cans.png.
TEST(CanImage, SheetOfEveryCanOnDarkAndLightBars) {
  const int cell = 48;
  // Ten columns are five states times two dot settings, and four rows are two bars times two
  // scales: 480 x 192 pixels. QImage leaves its pixels uninitialised, so each row is filled before
  // cans go on it.
  QImage sheet(cell * 10, cell * 4, QImage::Format_ARGB32_Premultiplied);
  QPainter painter(&sheet);
  int row = 0;
  for (const Appearance bar : {Appearance::dark, Appearance::light}) {
    for (const double scale : {1.0, 2.0}) {
      painter.fillRect(
          0, row * cell, sheet.width(), cell,
          bar == Appearance::dark ? QColor(0x2b, 0x2b, 0x2b) : QColor(0xee, 0xee, 0xee));
      int column = 0;
      for (const CanState state : allStates) {
        for (const bool dot : {false, true}) {
          const auto can = CanImage::make(state, dot, assets(), scale);
          ASSERT_TRUE(can.has_value());
          QImage tinted = tintedTemplate(can->image, labelColor(bar));
          // With a ratio of 1 the painter copies pixel for pixel. A 2x can then covers 36 of the
          // cell's 48 pixels, with 6 on each side; left at 2 it would shrink back to 18.
          tinted.setDevicePixelRatio(1);
          painter.drawImage(column * cell + (cell - tinted.width()) / 2,
                            row * cell + (cell - tinted.height()) / 2, tinted);
          ++column;
        }
      }
      ++row;
    }
  }
  painter.end();
  const char* home = std::getenv("BRAMBLET_TEST_HOME");
  const auto folder = std::filesystem::path(home ? home : ".") / ".." / "screenshots";
  std::filesystem::create_directories(folder);
  EXPECT_TRUE(sheet.save(QString::fromStdString((folder / "tray-cans.png").string())));
}

}  // namespace
}  // namespace bramblet
