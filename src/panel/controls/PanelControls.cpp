/*
 * Supplies the pieces that menu-opening controls share: one menu object for the whole program and
 * a maker of items, whose `checked` is left for the caller to set.
 */
#include "panel/controls/PanelControls.h"

#include "platform/desktop/QtPopupMenu.h"

namespace bramblet::PanelControls {

std::shared_ptr<PopupMenu> systemMenu() {
  // Stateless: each opening builds a fresh menu.
  static const auto menu = std::make_shared<QtPopupMenu>();
  return menu;
}

PopupMenuItem ClosureMenuItem(std::string title, std::string keyEquivalent,
                              std::function<void()> handler) {
  return PopupMenuItem{std::move(title), std::move(keyEquivalent), std::move(handler)};
}

}  // namespace bramblet::PanelControls
