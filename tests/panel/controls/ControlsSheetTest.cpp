/*
 * Lays out the panel's controls on one sheet and saves it as an image for light and dark at scales
 * 1 and 2. The helpers build upwards: looks() gives a button style's states, row() puts a caption
 * before them, and sheet() stacks the rows. No pixels are compared, so the test itself catches
 * only a wrong width or a failed save; a wrong look shows in the images.
 */
#include <gtest/gtest.h>

#include <string>

#include "panel/controls/ButtonStyles.h"
#include "panel/controls/GearIcon.h"
#include "panel/controls/GreenSwitch.h"
#include "panel/controls/HeapIcon.h"
#include "panel/controls/ListIcon.h"
#include "panel/controls/PileStyleToggle.h"
#include "panel/controls/PopoverCard.h"
#include "panel/controls/PopupFieldLabel.h"
#include "panel/controls/Typography.h"
#include "panel/controls/ViewSwitcher.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/Shape.h"
#include "platform/ui/UiTesting.h"

namespace bramblet {
namespace {

using namespace ui;

// Wider than the 96-point small buttons it is put in, to show how they cut a title.
const std::string kLong = "A label far too long for it";

// The fixed width of 96 makes the controls of all rows start at the same x.
View caption(const std::string& text) {
  return Text(text)
      .font(Typography::inter11Regular())
      .foregroundColor(Color::named("InkSecondary"))
      .frame(96, std::nullopt, Alignment::leading);
}

// The controls are taken by value and moved on, so a caller can hand over a fresh list without
// copying its views.
View row(const std::string& title, std::vector<View> controls) {
  std::vector<View> children{caption(title)};
  for (View& control : controls) children.push_back(std::move(control));
  return HStack(VerticalAlignment::center, 16, std::move(children));
}

// Every look of a style: normal, pressed, disabled, disabled while pressed.
std::vector<View> looks(const ButtonStyle& style, const std::string& title, bool longToo) {
  std::vector<View> shown;
  for (ButtonConfiguration state :
       {ButtonConfiguration{false, true}, ButtonConfiguration{true, true},
        ButtonConfiguration{false, false}}) {
    // The style is called directly with a made-up state, so the pressed look needs neither a real
    // button nor a pointer.
    shown.push_back(style(Text(title), state));
  }
  if (longToo) shown.push_back(style(Text(kLong), {false, true}));
  return shown;
}

// A card over a busy background, to see the material blur what lies behind it.
View frostedOverStripes(const View& content) {
  // Eight stripes of 30 make a backdrop 240 wide and 90 high. The card covers 20 to 220 across and
  // 14 to 78 down, so bare stripes stay visible on every side for comparison.
  std::vector<View> stripes;
  for (const char* name : {"AccentColor", "WarnFill", "InkPrimary", "GreenSoft", "ChipText",
                           "InkSecondary", "AccentColor", "WarnFill"}) {
    stripes.push_back(Rectangle().fill(Color::named(name)).frame(30, 90));
  }
  return ZStack(
      Alignment::topLeading,
      {HStack(VerticalAlignment::top, 0, std::move(stripes)),
       PopoverCard({200, 64}, 100, VerticalEdge::top, content).padding(EdgeInsets{14, 20, 0, 0})});
}

// The fixed frame of 760 by 860 must match the size given to snapshot() in the test. A row added
// here may need both to grow, or the end of the sheet falls outside the image.
View sheet() {
  const ButtonStyle link =
      LinkButtonStyle(Color::named("InkSecondary"), Typography::inter13Medium());
  View popover =
      Text("Item details").font(Typography::inter13Semibold()).padding(EdgeInsets{14, 14, 0, 0});
  std::vector<View> type;
  // Pointers, because an initialiser list cannot hold references. This relies on the Typography
  // functions returning references to fonts that live on.
  for (const Font* font : {&Typography::inter15Semibold(), &Typography::inter13Semibold(),
                           &Typography::inter13Medium(), &Typography::inter12Semibold(),
                           &Typography::inter12Medium(), &Typography::inter11Semibold(),
                           &Typography::inter11Medium(), &Typography::inter11Regular()}) {
    // Each sample names itself by its face and size, with any fraction of the size dropped.
    type.push_back(Text(font->faceName() + " " + std::to_string(int(font->size()))).font(*font));
  }
  type.push_back(Text("1.2 GB").font(Typography::plexMono(12, FontWeight::regular)));
  // Constant bindings hold each switch, tab and toggle in a fixed state, so both values can stand
  // side by side. The pop-over cards get 9 points of padding on the caret's side, as the caret
  // reaches out of the card's own frame.
  return VStack(
             HorizontalAlignment::leading, 14,
             {row("Primary", looks(PrimaryButtonStyle(), "Empty Trash now", false)),
              row("Solid small", looks(SolidSmallButtonStyle(96), "Empty", true)),
              row("Soft", looks(SoftButtonStyle(96), "Cancel", true)),
              row("Link", looks(link, "Pause service", false)),
              row("Switch", {GreenSwitch(Binding<bool>::constant(false), "off"),
                             GreenSwitch(Binding<bool>::constant(true), "on")}),
              row("Tabs", {ViewSwitcher(Binding<PanelViewTab>::constant(PanelViewTab::pile)),
                           ViewSwitcher(Binding<PanelViewTab>::constant(PanelViewTab::history))}),
              row("Pile style",
                  {PileStyleToggle(Binding<PanelViewPileStyle>::constant(PanelViewPileStyle::heap)),
                   PileStyleToggle(
                       Binding<PanelViewPileStyle>::constant(PanelViewPileStyle::list))}),
              row("Pop-up field", {PopupFieldLabel("5 GB", 62), PopupFieldLabel("100 items", 92),
                                   PopupFieldLabel("1000 items and more", 92)}),
              row("Icons", {GearIcon::body().foregroundColor(Color::named("InkSecondary")),
                            HeapIcon::shape().fill(Color::named("InkPrimary")).frame(14, 14),
                            ListIcon::shape().fill(Color::named("InkPrimary")).frame(14, 14),
                            HeapIcon::shape().fill(Color::named("InkSecondary")).frame(28, 28),
                            ListIcon::shape().fill(Color::named("InkSecondary")).frame(28, 28)}),
              row("Pop-over", {PopoverCard({200, 64}, 40, VerticalEdge::top, popover)
                                   .padding(EdgeInsets{9, 0, 0, 0}),
                               PopoverCard({200, 64}, 160, VerticalEdge::bottom, popover)
                                   .padding(EdgeInsets{0, 0, 9, 0})}),
              row("Frosted", {frostedOverStripes(popover)}),
              row("Type", {VStack(HorizontalAlignment::leading, 4, std::move(type))})})
      .padding(20)
      .frame(760, 860, Alignment::topLeading)
      .background(Color::named("PanelTint"))
      .foregroundColor(Color::named("InkPrimary"));
}

TEST(ControlsSheet, EveryControlInEveryStateAtBothScalesInBothAppearances) {
  for (ColorScheme scheme : {ColorScheme::light, ColorScheme::dark}) {
    for (double scale : {1.0, 2.0}) {
      // A fresh environment on each pass, so one appearance cannot carry over into the next. Here
      // testing means ui::testing, reached through the using directive above.
      Environment env = testing::environment();
      env.colorScheme = scheme;
      QImage image = snapshot(sheet(), {760, 860}, scale, env);
      const std::string name = std::string(BRAMBLET_TEST_OUTPUT_DIR) + "/controls-" +
                               (scheme == ColorScheme::light ? "light" : "dark") + "@" +
                               std::to_string(int(scale)) + "x.png";
      SCOPED_TRACE(name);
      // The image is measured in pixels: 760 at scale 1 and 1520 at scale 2.
      EXPECT_EQ(image.width(), 760 * scale);
      EXPECT_TRUE(image.save(QString::fromStdString(name)));
    }
  }
}

}  // namespace
}  // namespace bramblet
