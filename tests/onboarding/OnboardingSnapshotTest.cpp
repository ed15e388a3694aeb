/*
 * Draws the parts of the onboarding screens on four sheets and saves each sheet in light and dark
 * at scales 1 and 2, sixteen images in all. The sheet functions build view trees from components
 * with fixed state, and the one test frames, renders and saves them. No image is compared with a
 * reference: the test expects only that each can be saved, so a change in looks has to be found by
 * eye.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "onboarding/ArtView.h"
#include "onboarding/CommandKeyHint.h"
#include "onboarding/DayChip.h"
#include "onboarding/FigmaText.h"
#include "onboarding/FoundCard.h"
#include "onboarding/MenuBarMock.h"
#include "onboarding/OnboardingButtonStyle.h"
#include "onboarding/OnboardingPalette.h"
#include "onboarding/SizeArtView.h"
#include "onboarding/SizeChip.h"
#include "onboarding/StepDots.h"
#include "onboarding/TimePopup.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/UiTesting.h"

namespace bramblet {
namespace {

using namespace ui;
using Check = OnboardingModel::FinderCheck;
using Kind = OnboardingButtonStyle::Kind;

View row(std::vector<View> views, double spacing = 12) {
  return HStack(VerticalAlignment::center, spacing, std::move(views));
}

// Applies the style directly to a given state, so pressed, disabled and busy looks can be drawn
// without any input.
View button(const std::string& title, Kind kind, ButtonConfiguration state, bool busy = false) {
  return OnboardingButtonStyle{kind, busy}.body(Text(title), state);
}

View kitSheet() {
  // The first flag is pressed and the second enabled, so a disabled button is {false, false}.
  const ButtonConfiguration normal{false, true}, pressed{true, true}, disabled{false, false};
  return VStack(
      HorizontalAlignment::center, 18,
      {FigmaText::eyebrow("BRAMBLET").body(), FigmaText::title("Your Mac has a trash can.").body(),
       FigmaText::body("When's the last time you took it out? Bramblet picks it up once "
                       "a week, so you never have to think about it.")
           .body(),
       row({button("Start the route", Kind::primary, normal),
            button("Next", Kind::primary, pressed), button("Next", Kind::primary, disabled),
            button("Check my can", Kind::primary, disabled, true)}),
       row({button("Back", Kind::secondary, normal), button("Back", Kind::secondary, pressed),
            button("Back", Kind::secondary, disabled)}),
       row({StepDots{std::nullopt}.body(), StepDots{0}.body(), StepDots{3}.body(),
            StepDots{5}.body()},
           24)});
}

View controlsSheet() {
  const char* letters[] = {"M", "T", "W", "T", "F", "S", "S"};
  std::vector<View> days;
  // One chip in each row is drawn as selected, here the second day and below it the 5, so both
  // looks stand side by side.
  for (int i = 0; i < 7; ++i) days.push_back(DayChip{letters[i], "", i == 1, [] {}}.body());
  std::vector<View> sizes;
  for (int gb : {1, 5, 10, 20}) sizes.push_back(SizeChip{gb, gb == 5, [] {}}.body());
  // The cards cover many items, a single one and an empty can, whose second value is nullopt as
  // the model reports it.
  const Check found = Check::granted({37, 2'480'000'000, false}, 12);
  return VStack(HorizontalAlignment::center, 16,
                {row(std::move(days), 8), row(std::move(sizes), 8),
                 row({TimePopup{7, 30, [](int, int) {}, "en_US"}.body(),
                      TimePopup{19, 0, [](int, int) {}, "de_DE"}.body()}),
                 FoundCard{found, MotionMode::reduced}.body(), FoundCard{found}.card(0.45),
                 FoundCard{Check::granted({1, 420'000, false}, 1), MotionMode::reduced}.body(),
                 FoundCard{Check::granted({}, std::nullopt), MotionMode::reduced}.body()});
}

View artSheet() {
  std::vector<View> first;
  for (OnboardingArt art : {OnboardingArt::truck(), OnboardingArt::empty(), OnboardingArt::bag()}) {
    first.push_back(ArtView{art, MotionMode::reduced}.body());
  }
  std::vector<View> cans;
  for (int gb : OnboardingArt::sizes) {
    cans.push_back(ArtView{OnboardingArt::can(gb), MotionMode::reduced}.body());
  }
  // The 7 is not among the sizes on the controls sheet's chips, so this row also draws a size
  // outside them.
  return VStack(HorizontalAlignment::center, 40,
                {row(std::move(first), 40), row(std::move(cans), 0),
                 row({SizeArtView{10, MotionMode::reduced}.body(),
                      SizeArtView{7, MotionMode::reduced}.body()},
                     60)});
}

View mockSheet() {
  std::vector<View> bars;
  // These phases are fixed points within the menu bar step's loop of 3.6 seconds, so the moving
  // mock can be judged from still pictures.
  for (double phase : {0.0, 1.5, 2.1, 2.5, 3.5}) {
    bars.push_back(MenuBarMock{phase, false}.body());
  }
  bars.push_back(MenuBarMock{std::nullopt, false}.body());
  bars.push_back(row({CommandKeyHint{false}.body(), CommandKeyHint{true}.body()}, 40));
  return VStack(HorizontalAlignment::center, 30, std::move(bars));
}

TEST(OnboardingSnapshot, EachSheetAtBothScalesInBothAppearances) {
  struct Sheet {
    const char* name;
    View view;
    QSizeF size;
  } sheets[] = {{"kit", kitSheet(), {520, 330}},
                {"controls", controlsSheet(), {520, 470}},
                {"art", artSheet(), {580, 520}},
                {"mock", mockSheet(), {520, 400}}};
  for (const Sheet& sheet : sheets) {
    for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
      for (double scale : {1.0, 2.0}) {
        Environment env = ui::testing::environment();
        env.colorScheme = scheme;
        // The frame has the size of the image, and the background is added after it, so the window
        // colour fills the whole sheet and not only the area behind the content.
        View shown = sheet.view.frame(sheet.size.width(), sheet.size.height())
                         .background(OnboardingPalette::window());
        QImage image = snapshot(shown, sheet.size, scale, env);
        const std::string name = std::string(BRAMBLET_TEST_OUTPUT_DIR) + "/onboarding-" +
                                 sheet.name + "-" +
                                 (scheme == ColorScheme::light ? "light" : "dark") + "@" +
                                 std::to_string(int(scale)) + "x.png";
        SCOPED_TRACE(name);
        EXPECT_TRUE(image.save(QString::fromStdString(name)));
      }
    }
  }
}

}  // namespace
}  // namespace bramblet
