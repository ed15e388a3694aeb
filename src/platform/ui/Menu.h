#pragma once

#include <QPoint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMenu;

namespace bramblet::ui {

// One entry of a pop-up menu: a title that runs its handler once when chosen.
struct MenuItem {
  std::string title{};
  std::function<void()> handler{};
  std::string keyEquivalent{};  // one character, with the Command (here Control) modifier
  bool checked = false;         // the check mark of the current choice
  bool isSeparator = false;
  static MenuItem separator() { return MenuItem{.isSeparator = true}; }
};

namespace Menu {

// A fresh menu of `items`, in order. Choosing an item runs its handler; closing the menu
// without a choice runs none.
std::unique_ptr<QMenu> build(const std::vector<MenuItem>& items);

// Opens a fresh menu at `screenPoint` and returns when it closes. With `positioned`, that
// item lies under the point; otherwise the menu's top-left corner does.
void popUp(const std::vector<MenuItem>& items, QPoint screenPoint,
           std::optional<std::size_t> positioned = std::nullopt);

// The pointer's position on screen.
QPoint mouseLocation();

}  // namespace Menu
}  // namespace bramblet::ui
