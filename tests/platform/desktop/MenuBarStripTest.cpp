#include <gtest/gtest.h>

#include "platform/desktop/FakeScreens.h"
#include "platform/desktop/FakeStatusItem.h"
#include "platform/desktop/MenuBarStrip.h"

namespace bramblet {
namespace {

using Orientation = TrayBar::Orientation;

// Two 1280 x 800 screens side by side (y-up); the main one's top 24 points are reserved.
FakeScreens twoScreens() {
  FakeScreens screens;
  screens.all = {{"main", makeScreenRect(0, 0, 1280, 800), makeScreenRect(0, 0, 1280, 776)},
                 {"side", makeScreenRect(1280, 0, 1280, 800), makeScreenRect(1280, 0, 1280, 800)}};
  return screens;
}

struct Case {
  const char* name;
  std::optional<TrayBar> bar;
  std::optional<ScreenRect> button;
  bool compositor;
  std::optional<ScreenRect> fullScreen;
  std::optional<MenuBarStrip> expected;
};

const ScreenRect topButton = makeScreenRect(1000, 777, 22, 22);

TEST(MenuBarStrip, IsTheTopBarAcrossItsScreenOnlyWhereOverlaysCanShow) {
  const Case cases[] = {
      {"top bar", TrayBar{makeScreenRect(900, 776, 200, 24), Orientation::horizontal}, topButton,
       true, std::nullopt, MenuBarStrip{makeScreenRect(0, 776, 1280, 24), topButton}},
      {"thin bar under a taller reserved edge",
       TrayBar{makeScreenRect(900, 780, 200, 20), Orientation::horizontal}, topButton, true,
       std::nullopt, MenuBarStrip{makeScreenRect(0, 776, 1280, 24), topButton}},
      {"top bar on the second screen",
       TrayBar{makeScreenRect(2000, 770, 300, 30), Orientation::horizontal},
       makeScreenRect(2100, 774, 22, 22), true, std::nullopt,
       MenuBarStrip{makeScreenRect(1280, 770, 1280, 30), makeScreenRect(2100, 774, 22, 22)}},
      {"bottom bar", TrayBar{makeScreenRect(900, 0, 200, 24), Orientation::horizontal},
       makeScreenRect(1000, 1, 22, 22), true, std::nullopt, std::nullopt},
      {"side bar", TrayBar{makeScreenRect(0, 0, 24, 800), Orientation::vertical},
       makeScreenRect(1, 700, 22, 22), true, std::nullopt, std::nullopt},
      {"no bar geometry", std::nullopt, topButton, true, std::nullopt, std::nullopt},
      {"no button geometry", TrayBar{makeScreenRect(900, 776, 200, 24), Orientation::horizontal},
       std::nullopt, true, std::nullopt, std::nullopt},
      {"no compositor", TrayBar{makeScreenRect(900, 776, 200, 24), Orientation::horizontal},
       topButton, false, std::nullopt, std::nullopt},
      {"full-screen window on the bar's screen",
       TrayBar{makeScreenRect(900, 776, 200, 24), Orientation::horizontal}, topButton, true,
       makeScreenRect(0, 0, 1280, 800), std::nullopt},
      {"full-screen window on the other screen",
       TrayBar{makeScreenRect(900, 776, 200, 24), Orientation::horizontal}, topButton, true,
       makeScreenRect(1280, 0, 1280, 800),
       MenuBarStrip{makeScreenRect(0, 776, 1280, 24), topButton}},
  };
  const FakeScreens screens = twoScreens();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeStatusItem item;
    item.trayBar = c.bar;
    item.frame = c.button;
    FakeOverlaySupport support;
    support.compositor = c.compositor;
    support.fullScreen = c.fullScreen;
    EXPECT_EQ(MenuBarStrip::locate(item, screens, support), c.expected);
  }
}

TEST(MenuBarStrip, IsAbsentWithoutAButton) {
  FakeStatusItem item(false);
  item.trayBar = TrayBar{makeScreenRect(900, 776, 200, 24), Orientation::horizontal};
  item.frame = topButton;
  EXPECT_EQ(MenuBarStrip::locate(item, twoScreens(), FakeOverlaySupport{}), std::nullopt);
}

}  // namespace
}  // namespace bramblet
