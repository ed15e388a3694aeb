#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "platform/desktop/QtPopupMenu.h"

namespace bramblet {
namespace {

std::vector<PopupMenuItem> sortMenu(std::vector<std::string>& chosen) {
  auto item = [&](const char* title, bool checked, const char* key = "") {
    return PopupMenuItem{title, key, [&chosen, title] { chosen.push_back(title); }, checked};
  };
  return {item("Size", false), item("Oldest", true), PopupMenuItem::separator(),
          item("Quit Bramblet", false, "q")};
}

// Runs `inspect` on the open menu on a later turn, while popUp waits in the menu's own loop.
void whenOpen(std::function<void(QMenu&)> inspect) {
  QTimer::singleShot(0, [inspect] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    inspect(*menu);
  });
}

TEST(QtPopupMenu, ShowsItemsWithChecksSeparatorsAndKeysAndRunsTheChosenOneAfterClosing) {
  std::vector<std::string> chosen;
  bool wasOpenWhenRun = true;
  auto items = sortMenu(chosen);
  items[0].handler = [&] {
    chosen.push_back("Size");
    wasOpenWhenRun = QApplication::activePopupWidget() != nullptr;
  };
  whenOpen([](QMenu& menu) {
    const auto actions = menu.actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Size"));
    EXPECT_FALSE(actions[0]->isChecked());
    EXPECT_TRUE(actions[1]->isChecked());
    EXPECT_TRUE(actions[2]->isSeparator());
    EXPECT_EQ(actions[3]->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    EXPECT_EQ(menu.geometry().topLeft(), QCursor::pos());  // top-left corner at the pointer
    menu.setActiveAction(actions[0]);
    QTest::keyClick(&menu, Qt::Key_Return);
  });
  QtPopupMenu().popUp(items);
  EXPECT_EQ(chosen, std::vector<std::string>{"Size"});
  EXPECT_FALSE(wasOpenWhenRun);
}

TEST(QtPopupMenu, DismissingRunsNothing) {
  std::vector<std::string> chosen;
  whenOpen([](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); });
  QtPopupMenu().popUp(sortMenu(chosen));
  EXPECT_TRUE(chosen.empty());
}

TEST(QtPopupMenu, APositionedMenuPutsThatItemUnderThePointer) {
  std::vector<std::string> chosen;
  whenOpen([](QMenu& menu) {
    const QRect item = menu.actionGeometry(menu.actions()[1]);
    EXPECT_TRUE(QRect(menu.mapToGlobal(item.topLeft()), item.size())
                    .adjusted(-2, -2, 2, 2)
                    .contains(QCursor::pos()));
    QTest::keyClick(&menu, Qt::Key_Escape);
  });
  QCursor::setPos(400, 300);
  QtPopupMenu().popUp(sortMenu(chosen), 1);
  EXPECT_TRUE(chosen.empty());
}

}  // namespace
}  // namespace bramblet
