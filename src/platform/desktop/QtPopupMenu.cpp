#include "platform/desktop/QtPopupMenu.h"

#include <QAction>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>

namespace bramblet {

void QtPopupMenu::fill(QMenu& menu, const std::vector<PopupMenuItem>& items) {
  for (std::size_t index = 0; index < items.size(); ++index) {
    const PopupMenuItem& item = items[index];
    if (item.isSeparator) {
      menu.addSeparator();
      continue;
    }
    QAction* action = menu.addAction(QString::fromStdString(item.title));
    action->setData(qulonglong(index));
    action->setCheckable(item.checked);
    action->setChecked(item.checked);
    if (!item.keyEquivalent.empty()) {
      action->setShortcut(QKeySequence(QStringLiteral("Ctrl+") +
                                       QString::fromStdString(item.keyEquivalent).toUpper()));
    }
  }
}

void QtPopupMenu::popUp(std::vector<PopupMenuItem> items, std::optional<std::size_t> positioned) {
  QMenu menu;
  fill(menu, items);
  QAction* under = nullptr;
  if (positioned) {
    for (QAction* action : menu.actions()) {
      if (!action->isSeparator() && action->data().toULongLong() == *positioned) under = action;
    }
  }
  const QAction* chosen = menu.exec(QCursor::pos(), under);
  // The closure runs once the menu is gone, so it may open windows or another menu.
  if (!chosen || chosen->isSeparator()) return;
  const std::size_t index = chosen->data().toULongLong();
  if (index < items.size() && items[index].handler) items[index].handler();
}

}  // namespace bramblet
