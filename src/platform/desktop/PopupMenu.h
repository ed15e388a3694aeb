#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bramblet {

// One item of a pop-up menu: a title and the closure that runs when it is chosen. Key
// equivalents are single keys ("q", ","), shown with the platform's command modifier.
struct PopupMenuItem {
  std::string title;
  std::string keyEquivalent;
  std::function<void()> handler;
  bool checked = false;
  bool isSeparator = false;

  static PopupMenuItem separator() { return PopupMenuItem{{}, {}, {}, false, true}; }
};

// Opens a fresh menu at the pointer and returns when it closes; the chosen item's closure runs
// then (once), nothing when the menu was dismissed. `positioned`: the index of the item placed
// under the pointer; otherwise the menu's top-left corner is at the pointer.
class PopupMenu {
 public:
  virtual ~PopupMenu() = default;
  virtual void popUp(std::vector<PopupMenuItem> items,
                     std::optional<std::size_t> positioned = std::nullopt) = 0;
};

class FakePopupMenu : public PopupMenu {
 public:
  void popUp(std::vector<PopupMenuItem> items, std::optional<std::size_t> positioned) override {
    shown = std::move(items);
    positionedItem = positioned;
    ++openings;
    if (choice && *choice < shown.size() && shown[*choice].handler) shown[*choice].handler();
  }
  // The item the user will choose in the next menus; absent: dismissed.
  std::optional<std::size_t> choice;
  std::vector<PopupMenuItem> shown;
  std::optional<std::size_t> positionedItem;
  int openings = 0;
};

}  // namespace bramblet
