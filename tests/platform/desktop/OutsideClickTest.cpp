#include <gtest/gtest.h>

#include <QRasterWindow>
#include <memory>

#include "platform/desktop/TrayStatusItem.h"
#include "platform/desktop/XInputOutsideClickMonitor.h"
#include "tests/platform/desktop/DesktopTestEnvironment.h"

namespace bramblet {
namespace {

using testing::processEventsUntil;
using testing::settle;
using testing::virtualDesktop;

class OutsideClicks : public ::testing::Test {
 protected:
  void SetUp() override {
    ownWindow.setGeometry(200, 200, 300, 300);
    ownWindow.show();
    ASSERT_TRUE(processEventsUntil([&] { return ownWindow.isExposed(); }));
  }

  QRasterWindow ownWindow;
  XInputOutsideClickMonitor monitor;
  int outside = 0;
};

TEST_F(OutsideClicks, LeftAndRightClicksElsewhereAreReportedOwnWindowsAndMiddleAreNot) {
  Subscription watch = monitor.install([&] { ++outside; });
  ASSERT_TRUE(monitor.usesRawEvents());

  ASSERT_TRUE(virtualDesktop->click(800, 500, 1));  // the bare desktop: another client's
  ASSERT_TRUE(processEventsUntil([&] { return outside == 1; }));
  ASSERT_TRUE(virtualDesktop->click(810, 500, 3));
  ASSERT_TRUE(processEventsUntil([&] { return outside == 2; }));

  ASSERT_TRUE(virtualDesktop->click(300, 300, 1));  // our own window
  ASSERT_TRUE(virtualDesktop->click(820, 500, 2));  // middle button
  settle();
  EXPECT_EQ(outside, 2);
}

// The can in the tray is ours: its click toggles the panel and must not also close it.
TEST_F(OutsideClicks, AClickOnTheTrayIconIsNotOutside) {
  TrayStatusItem item;
  item.setImage(testing::canTemplate(), true);
  int toggles = 0;
  item.setAction([&] { ++toggles; });
  const auto frame = testing::restingButtonFrame(item);
  ASSERT_TRUE(frame.has_value());
  Subscription watch = monitor.install([&] { ++outside; });
  ASSERT_TRUE(virtualDesktop->click(int(frame->midX()), int(800 - frame->midY())));
  ASSERT_TRUE(processEventsUntil([&] { return toggles == 1; }));
  settle();
  EXPECT_EQ(outside, 0);
}

TEST_F(OutsideClicks, OnlyTheLatestWatcherIsCalledAndRemovingItEndsTheWatch) {
  int first = 0;
  Subscription old = monitor.install([&] { ++first; });
  Subscription current = monitor.install([&] { ++outside; });
  old.cancel();  // no longer the installed one: changes nothing
  EXPECT_TRUE(monitor.isInstalled());

  ASSERT_TRUE(virtualDesktop->click(800, 500));
  ASSERT_TRUE(processEventsUntil([&] { return outside == 1; }));
  EXPECT_EQ(first, 0);

  current.cancel();
  EXPECT_FALSE(monitor.isInstalled());
  ASSERT_TRUE(virtualDesktop->click(800, 500));
  settle();
  EXPECT_EQ(outside, 1);
}

TEST_F(OutsideClicks, HandlerMayRemoveItsOwnWatch) {
  Subscription watch;
  watch = monitor.install([&] {
    ++outside;
    watch.cancel();  // the panel closes and drops its watcher from inside the handler
  });
  ASSERT_TRUE(virtualDesktop->click(800, 500));
  ASSERT_TRUE(processEventsUntil([&] { return outside == 1; }));
  ASSERT_TRUE(virtualDesktop->click(800, 500));
  settle();
  EXPECT_EQ(outside, 1);
  watch = monitor.install([&] { ++outside; });  // and a later opening installs a new one
  ASSERT_TRUE(virtualDesktop->click(800, 500));
  EXPECT_TRUE(processEventsUntil([&] { return outside == 2; }));
}

// Closing and reopening the panel (a button in it asks for the panel again) ends one watch and
// starts another while the press that did it is still being checked: it stays the panel's own.
TEST_F(OutsideClicks, APressOnOwnWindowJustBeforeANewWatchIsNotOutside) {
  Subscription watch = monitor.install([&] { ++outside; });
  ASSERT_TRUE(virtualDesktop->click(300, 300));
  settle(30);  // the raw press is read; its check is still waiting for our own copy
  watch.cancel();
  watch = monitor.install([&] { ++outside; });
  settle();
  EXPECT_EQ(outside, 0);
}

TEST_F(OutsideClicks, PressesStillBeingCheckedGoWithTheMonitor) {
  auto doomed = std::make_unique<XInputOutsideClickMonitor>();
  int calls = 0;
  Subscription watch = doomed->install([&] { ++calls; });
  ASSERT_TRUE(virtualDesktop->click(800, 500));
  settle(30);
  const int before = calls;
  doomed.reset();
  settle();
  EXPECT_EQ(calls, before);
}

}  // namespace
}  // namespace bramblet
