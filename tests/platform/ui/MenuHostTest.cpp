#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include "UiTesting.h"
#include "platform/observe/Subscription.h"
#include "platform/ui/Host.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Shape.h"

namespace bramblet::ui {
namespace {

std::vector<MenuItem> gearMenu(int& settings, int& quit) {
  return {{.title = "Settings…", .handler = [&] { ++settings; }, .keyEquivalent = ","},
          MenuItem::separator(),
          {.title = "Quit Bramblet", .handler = [&] { ++quit; }, .keyEquivalent = "q"}};
}

TEST(UiMenu, ItemsKeepOrderKeyEquivalentsAndCheckMarks) {
  int settings = 0, quit = 0;
  auto items = gearMenu(settings, quit);
  items.push_back({.title = "Size", .handler = [] {}, .checked = true});
  auto menu = Menu::build(items);
  auto actions = menu->actions();
  ASSERT_EQ(actions.size(), 4);
  EXPECT_EQ(actions[0]->text(), "Settings…");
  EXPECT_EQ(actions[0]->shortcut(), QKeySequence("Ctrl+,"));
  EXPECT_TRUE(actions[1]->isSeparator());
  EXPECT_EQ(actions[2]->shortcut(), QKeySequence("Ctrl+Q"));
  EXPECT_FALSE(actions[2]->isChecked());
  EXPECT_TRUE(actions[3]->isChecked());
}

// Acts on the menu once it is open, from inside its modal loop.
void whenOpen(const std::function<void(QMenu&)>& act) {
  QTimer::singleShot(50, [act] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    act(*menu);
  });
}

TEST(UiMenu, AChosenItemRunsOnceADismissedMenuRunsNothing) {
  int settings = 0, quit = 0;
  whenOpen([](QMenu& menu) {
    menu.actions()[2]->trigger();
    menu.close();
  });
  Menu::popUp(gearMenu(settings, quit), QPoint(100, 100));
  EXPECT_EQ(quit, 1);
  EXPECT_EQ(settings, 0);

  whenOpen([](QMenu& menu) { menu.close(); });
  Menu::popUp(gearMenu(settings, quit), QPoint(100, 100));
  EXPECT_EQ(quit, 1);
  EXPECT_EQ(settings, 0);
}

TEST(UiMenu, APositionedMenuPutsItsItemUnderThePoint) {
  std::vector<MenuItem> times;
  for (int i = 0; i < 6; ++i)
    times.push_back({.title = std::to_string(i) + ":00", .handler = [] {}});
  QRect itemGeometry;
  QPoint origin;
  whenOpen([&](QMenu& menu) {
    itemGeometry = menu.actionGeometry(menu.actions()[3]).translated(menu.pos());
    origin = menu.pos();
    menu.close();
  });
  Menu::popUp(times, QPoint(300, 300), 3);
  EXPECT_TRUE(itemGeometry.contains(QPoint(300, 300))) << itemGeometry.y();

  whenOpen([&](QMenu& menu) {
    origin = menu.pos();
    menu.close();
  });
  Menu::popUp(times, QPoint(300, 300));
  EXPECT_EQ(origin, QPoint(300, 300));
}

void click(Host& host, QPointF viewPoint) {
  QPointF at = viewPoint + QPointF(host.contentOrigin());
  QMouseEvent press(QEvent::MouseButtonPress, at, host.mapToGlobal(at), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, at, host.mapToGlobal(at), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&host, &press);
  QApplication::sendEvent(&host, &release);
}

TEST(UiHost, ClicksChangeStateAndTheViewIsRebuiltOnALaterTurn) {
  int count = 0;
  auto body = [&] {
    return VStack({Text("Count: " + std::to_string(count)),
                   Button("Add", plainButtonStyle(), [&] { ++count; }).accessibilityLabel("add")});
  };
  Host host(body, testing::environment(), {200, 100}, Host::Chrome::panel);
  QPointF button = Inspector(host.scene().tree()).label("add")->frame.center();
  click(host, button);
  EXPECT_EQ(count, 1);
  EXPECT_TRUE(Inspector(host.scene().tree()).text("Count: 0"));  // not yet
  QApplication::processEvents();
  EXPECT_TRUE(Inspector(host.scene().tree()).text("Count: 1"));
}

TEST(UiHost, KeepsSubscriptionsForItsLifetime) {
  bool cancelled = false;
  {
    Host host([] { return Text("x"); }, testing::environment(), {20, 20}, Host::Chrome::titled);
    host.keep(Subscription([&] { cancelled = true; }));
    EXPECT_FALSE(cancelled);
  }
  EXPECT_TRUE(cancelled);
}

TEST(UiHost, HiddenHostsDrawNoFrames) {
  Host host([] { return TimelineView(0, false, [](double t) { return Text(std::to_string(t)); }); },
            testing::environment(), {100, 40}, Host::Chrome::titled);
  host.setNeedsRebuild();
  QApplication::processEvents();
  EXPECT_TRUE(host.scene().state().nextFrameInterval());  // the timeline asks ...
  auto timers = host.findChildren<QTimer*>();
  for (QTimer* timer : timers) EXPECT_FALSE(timer->isActive());  // ... but nothing runs
}

}  // namespace
}  // namespace bramblet::ui
