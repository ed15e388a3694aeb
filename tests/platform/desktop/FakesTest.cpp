// The fakes other parts' tests drive the desktop through: where they carry logic of their own
// (one outside-click watcher, the screen of a rectangle), it must match the real services.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/desktop/CanberraSoundPlayer.h"
#include "platform/desktop/FakeScreens.h"
#include "platform/desktop/OutsideClickMonitor.h"

namespace bramblet {
namespace {

TEST(FakeOutsideClickMonitor, KeepsOnlyTheLatestWatcher) {
  FakeOutsideClickMonitor monitor;
  int first = 0, second = 0;
  Subscription a = monitor.install([&] { ++first; });
  Subscription b = monitor.install([&] { ++second; });
  monitor.clickOutside();
  a.cancel();
  monitor.clickOutside();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 2);
  b.cancel();
  EXPECT_FALSE(monitor.isInstalled());
}

TEST(Screens, TheScreenOfARectangleIsTheOneHoldingMostOfIt) {
  FakeScreens screens;
  screens.all = {
      {"main", makeScreenRect(0, 0, 1440, 900), makeScreenRect(0, 0, 1440, 875)},
      {"right", makeScreenRect(1440, 0, 1920, 1080), makeScreenRect(1440, 0, 1920, 1055)}};
  EXPECT_EQ(screens.mainScreen()->name, "main");
  EXPECT_EQ(screens.screenContaining(makeScreenRect(1400, 500, 100, 20))->name, "right");
  EXPECT_EQ(screens.screenContaining(makeScreenRect(1400, 500, 60, 20))->name, "main");
  EXPECT_EQ(screens.screenContaining(makeScreenRect(1500, 100, 0, 0))->name, "right");
  EXPECT_EQ(screens.screenContaining(makeScreenRect(-500, 0, 100, 100)), std::nullopt);

  int changes = 0;
  Subscription watch = screens.onChange([&] { ++changes; });
  screens.change({});
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(screens.mainScreen(), std::nullopt);
}

// No sound system in the sandbox: playing must neither fail loudly nor block. A sound server
// named in the environment wins over the one the developer's session advertises on its display,
// and keeps libcanberra from starting one of its own.
TEST(CanberraSoundPlayer, PlaysSilentlyWhereThereIsNoSound) {
  const char* display = std::getenv("DISPLAY");
  const std::string savedDisplay = display ? display : "";
  unsetenv("DISPLAY");
  setenv("PULSE_SERVER", "unix:/nonexistent/pulse/native", 1);
  {
    CanberraSoundPlayer player;
    player.play("/nonexistent/TruckHonk.wav");
    player.play("");
  }
  unsetenv("PULSE_SERVER");
  if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
  SUCCEED();
}

}  // namespace
}  // namespace bramblet
