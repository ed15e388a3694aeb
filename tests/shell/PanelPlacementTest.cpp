/*
 * Checks where the panel opens, as pure arithmetic on a fake screen. With a button rectangle the
 * panel goes beside the tray bar, on the side away from the screen's edge; without one it goes to
 * the pointer. Either way the result is then kept 8 points inside the visible frame. Points count
 * upwards from the bottom left, and the origin is the panel's lower left corner.
 */
#include <gtest/gtest.h>

#include "platform/desktop/FakeScreens.h"
#include "shell/PanelPlacement.h"

namespace bramblet {
namespace {

constexpr ScreenSize panel{360, 480};
using Orientation = TrayBar::Orientation;

TEST(PanelPlacement, BelowTheCanAboveItOrBesideItKeptInsideTheVisibleFrame) {
  struct Case {
    const char* what;
    ScreenRect screen;
    ScreenRect visible;
    std::optional<ScreenRect> button;
    std::optional<TrayBar> bar;
    ScreenPoint origin;
  };
  const ScreenRect wide = makeScreenRect(0, 0, 1280, 800);
  const ScreenRect belowTopBar = makeScreenRect(0, 0, 1280, 776);
  const ScreenRect aboveBottomBar = makeScreenRect(0, 24, 1280, 776);
  const TrayBar topBar{makeScreenRect(1100, 776, 180, 24), Orientation::horizontal};
  const TrayBar bottomBar{makeScreenRect(1100, 0, 180, 24), Orientation::horizontal};
  const TrayBar leftBar{makeScreenRect(0, 500, 24, 300), Orientation::vertical};
  const TrayBar rightBar{makeScreenRect(1256, 500, 24, 300), Orientation::vertical};
  // The first case: the button's centre is 612, so x = 612 - 180 = 432, and y = 776 - 6 - 480 =
  // 290. Near the right edge x stops at 1280 - 8 - 360 = 912. On the 300-point screen the same sum
  // gives -68, and the left margin does not pull it back to 8. Beside the left bar, y = 712 - 240
  // = 472 is lowered to 800 - 8 - 480 = 312.
  const Case cases[] = {
      {"6 points below, centred",
       wide,
       belowTopBar,
       makeScreenRect(600, 776, 24, 24),
       topBar,
       {432, 290}},
      {"no bar known: as below a top bar",
       wide,
       belowTopBar,
       makeScreenRect(600, 776, 24, 24),
       std::nullopt,
       {432, 290}},
      {"8 points from the right edge",
       wide,
       belowTopBar,
       makeScreenRect(1250, 776, 24, 24),
       topBar,
       {912, 290}},
      {"8 points from the left edge",
       wide,
       belowTopBar,
       makeScreenRect(4, 776, 24, 24),
       topBar,
       {8, 290}},
      {"too narrow: the right margin wins",
       makeScreenRect(0, 0, 300, 800),
       makeScreenRect(0, 0, 300, 776),
       makeScreenRect(100, 776, 24, 24),
       topBar,
       {-68, 290}},
      {"above a bottom bar",
       wide,
       aboveBottomBar,
       makeScreenRect(1200, 0, 24, 24),
       bottomBar,
       {912, 30}},
      {"right of a left bar, kept on screen",
       wide,
       makeScreenRect(24, 0, 1256, 800),
       makeScreenRect(0, 700, 24, 24),
       leftBar,
       {32, 312}},
      {"left of a right bar",
       wide,
       makeScreenRect(0, 0, 1256, 800),
       makeScreenRect(1256, 300, 24, 24),
       rightBar,
       {888, 72}},
  };
  for (const Case& c : cases) {
    FakeScreens screens;
    screens.all = {{"main", c.screen, c.visible}};
    EXPECT_EQ(PanelPlacement::origin(panel, c.button, c.bar, screens), c.origin) << c.what;
  }
}

TEST(PanelPlacement, WithoutARectangleAtThePointerInsideTheVisibleFrame) {
  FakeScreens screens;
  screens.all = {{"main", makeScreenRect(0, 0, 1280, 800), makeScreenRect(0, 0, 1280, 776)}};
  struct Case {
    ScreenPoint pointer;
    ScreenPoint origin;
  };
  for (const Case& c :
       {Case{{640, 700}, {460, 220}}, Case{{1270, 790}, {912, 288}}, Case{{5, 100}, {8, 8}}}) {
    // The panel hangs centred below the pointer: (640, 700) gives 640 - 180 = 460 and 700 - 480 =
    // 220. From (1270, 790) both values are too large and stop at 912 and 776 - 8 - 480 = 288;
    // from (5, 100) both are negative and become 8.
    screens.mouse = c.pointer;
    EXPECT_EQ(PanelPlacement::origin(panel, std::nullopt, std::nullopt, screens), c.origin)
        << c.pointer.x << ", " << c.pointer.y;
    // A tray that reports an empty rectangle tells nothing either.
    EXPECT_EQ(PanelPlacement::origin(panel, ScreenRect{}, std::nullopt, screens), c.origin);
  }
}

}  // namespace
}  // namespace bramblet
