#pragma once

#include "platform/desktop/PopupMenu.h"

class QMenu;

namespace bramblet {

// The pop-up menu as a QMenu at QCursor's position, run in its own event loop (timers keep
// firing). Needs a QApplication.
class QtPopupMenu : public PopupMenu {
 public:
  void popUp(std::vector<PopupMenuItem> items,
             std::optional<std::size_t> positioned = std::nullopt) override;

  // Builds the menu without opening it; the index of each non-separator item is in its
  // action's data.
  static void fill(QMenu& menu, const std::vector<PopupMenuItem>& items);
};

}  // namespace bramblet
