#include "platform/ui/Menu.h"

#include <QCursor>
#include <QMenu>

namespace bramblet::ui::Menu {

std::unique_ptr<QMenu> build(const std::vector<MenuItem>& items) {
  auto menu = std::make_unique<QMenu>();
  for (const MenuItem& item : items) {
    if (item.isSeparator) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromStdString(item.title));
    if (item.checked) {
      action->setCheckable(true);
      action->setChecked(true);
    }
    if (!item.keyEquivalent.empty()) {
      action->setShortcut(QKeySequence(QStringLiteral("Ctrl+") +
                                       QString::fromStdString(item.keyEquivalent).toUpper()));
    }
    std::function<void()> handler = item.handler;
    QObject::connect(action, &QAction::triggered, action, [handler] {
      if (handler) handler();
    });
  }
  return menu;
}

void popUp(const std::vector<MenuItem>& items, QPoint screenPoint,
           std::optional<std::size_t> positioned) {
  std::unique_ptr<QMenu> menu = build(items);
  QAction* under = nullptr;
  if (positioned) {
    // Count only real items: separators are actions too.
    std::size_t index = 0;
    for (QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      if (index++ == *positioned) under = action;
    }
  }
  menu->exec(screenPoint, under);
}

QPoint mouseLocation() { return QCursor::pos(); }

}  // namespace bramblet::ui::Menu
