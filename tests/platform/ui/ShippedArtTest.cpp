#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

#include "UiTesting.h"
#include "platform/ui/AssetCatalog.h"

namespace bramblet::ui {
namespace {

// Every picture the program asks the catalogue for, with the size it is drawn on (its
// viewBox) and whether it is a template (only its alpha counts, so it must be pure black).
struct ShippedPicture {
  const char* name;
  double width;
  double height;
  bool isTemplate;
};

constexpr bool kTemplate = true;
constexpr bool kColour = false;

const ShippedPicture kShippedPictures[] = {
    {"MenuCanEmpty", 18, 18, kTemplate},       {"MenuCanFilling", 18, 18, kTemplate},
    {"MenuCanFull", 18, 18, kTemplate},        {"MenuCanOverflowing", 18, 18, kTemplate},
    {"MenuCanCurb", 18, 18, kTemplate},        {"HeaderCanEmpty", 28, 28, kColour},
    {"HeaderCanAFew", 28, 28, kColour},        {"HeaderCanFull", 28, 28, kColour},
    {"HeaderCanOverflowing", 28, 28, kColour}, {"PanelCanEmpty", 100, 100, kColour},
    {"OnboardingCanEmpty", 104, 104, kColour}, {"OnboardingCan1GB", 130, 130, kColour},
    {"OnboardingCan5GB", 130, 130, kColour},   {"OnboardingCan10GB", 130, 130, kColour},
    {"OnboardingCan20GB", 130, 130, kColour},  {"SkippedBag", 124, 124, kColour},
    {"OnboardingBag", 120, 120, kColour},      {"PileTrashBag", 64, 64, kColour},
    {"TruckAssembled", 44, 22, kTemplate},     {"OnboardingSpotlight", 18, 18, kTemplate},
    {"TruckKnockout", 46, 23, kTemplate},      {"OnboardingControlCenter", 18, 18, kTemplate},
    {"TruckExhaustPuff", 10, 8, kTemplate},    {"OnboardingDragPath", 53.3, 13.3, kTemplate},
    {"OnboardingWiFi", 18, 18, kTemplate},     {"OnboardingTruck", 150, 150, kColour},
};

TEST(ShippedArt, EveryPictureRendersOnItsOwnGrid) {
  auto catalog = testing::environment().assets;
  for (const ShippedPicture& picture : kShippedPictures) {
    SCOPED_TRACE(picture.name);
    auto size = catalog->imageSize(picture.name);
    ASSERT_TRUE(size) << "missing or not a valid SVG";
    EXPECT_NEAR(size->width(), picture.width, 0.01);
    EXPECT_NEAR(size->height(), picture.height, 0.01);

    QSize pixels(qRound(picture.width * 2), qRound(picture.height * 2));
    QImage image = catalog->render(picture.name, pixels, std::nullopt);
    ASSERT_EQ(image.size(), pixels);
    int opaque = 0;
    bool onlyBlack = true;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        QRgb pixel = image.pixel(x, y);
        if (qAlpha(pixel) == 255) ++opaque;
        if (qAlpha(pixel) > 0 && (qRed(pixel) | qGreen(pixel) | qBlue(pixel)) != 0) {
          onlyBlack = false;
        }
      }
    }
    EXPECT_GT(opaque, pixels.width() * pixels.height() / 20) << "draws almost nothing";
    EXPECT_TRUE(onlyBlack || !picture.isTemplate)
        << "a template tints weaker where it is not black";
  }
}

// The header's can as drawn at its real size on the dark panel: which pixels stand out from the
// panel at 2:1 (on dark surfaces the fills carry a picture; the dark outline hardly shows).
struct OnDarkPanel {
  std::vector<bool> shows;
  int drawnTop = -1;  // the first row with anything drawn
  int shownTop = -1;  // the first row that stands out
};

double luminance(QColor colour) {
  auto linear = [](double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
         0.0722 * linear(colour.blueF());
}

OnDarkPanel onDarkPanel(const char* name) {
  constexpr int side = 28;
  const QColor panel("#26221D");
  const QImage can = testing::environment().assets->render(name, QSize(side, side), std::nullopt);
  QImage drawn(side, side, QImage::Format_ARGB32);
  drawn.fill(panel);
  QPainter(&drawn).drawImage(0, 0, can);
  const double panelLuminance = luminance(panel);
  OnDarkPanel result;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const double lit = luminance(drawn.pixelColor(x, y));
      const bool shows = (lit + 0.05) / (panelLuminance + 0.05) >= 2;
      result.shows.push_back(shows);
      if (qAlpha(can.pixel(x, y)) > 128 && result.drawnTop < 0) result.drawnTop = y;
      if (shows && result.shownTop < 0) result.shownTop = y;
    }
  }
  return result;
}

TEST(ShippedArt, TheHeaderCansReadOnTheDarkPanelAndFullDiffersFromOverflowing) {
  for (const char* name :
       {"HeaderCanEmpty", "HeaderCanAFew", "HeaderCanFull", "HeaderCanOverflowing"}) {
    SCOPED_TRACE(name);
    const OnDarkPanel can = onDarkPanel(name);
    // A part drawn in outline only (the lid's handle was) is lost on the dark panel.
    EXPECT_LE(can.shownTop - can.drawnTop, 2) << "its top shows only in outline";
  }
  const OnDarkPanel full = onDarkPanel("HeaderCanFull");
  const OnDarkPanel over = onDarkPanel("HeaderCanOverflowing");
  int differing = 0;
  int shown = 0;
  for (std::size_t i = 0; i < full.shows.size(); ++i) {
    differing += full.shows[i] != over.shows[i];
    shown += full.shows[i];
  }
  EXPECT_GE(differing * 100, shown * 40) << differing << " of " << shown << " pixels differ";
}

}  // namespace
}  // namespace bramblet::ui
