#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/desktop/PopupMenu.h"
#include "platform/ui/View.h"

// What every segmented or chip-like control and every pop-up menu of the application share.
namespace bramblet::PanelControls {

// The current choice of a segmented control or chip row carries `selectedButtonTraits`, the
// other choices `buttonTraits`.
inline constexpr ui::AccessibilityTraits selectedButtonTraits =
    ui::AccessibilityTrait::button | ui::AccessibilityTrait::selected;
inline constexpr ui::AccessibilityTraits buttonTraits = ui::AccessibilityTrait::button;

inline ui::AccessibilityTraits traitsFor(bool selected) {
  return selected ? selectedButtonTraits : buttonTraits;
}

// The desktop's menu, opened at the pointer with its top-left corner there.
std::shared_ptr<PopupMenu> systemMenu();

// A menu item that runs `handler` when chosen. The item holds copies of what the handler
// needs: it may run after the view that built the menu has been rebuilt.
PopupMenuItem ClosureMenuItem(std::string title, std::string keyEquivalent,
                              std::function<void()> handler);

// One item per option, in order, the current one checked; choosing one hands it to `choose`
// (again, when it was already the current one).
template <class Option>
std::vector<PopupMenuItem> choiceItems(const std::vector<Option>& options, const Option& current,
                                       const std::function<std::string(const Option&)>& title,
                                       const std::function<void(const Option&)>& choose) {
  std::vector<PopupMenuItem> items;
  for (const Option& option : options) {
    PopupMenuItem item = ClosureMenuItem(title(option), "", [choose, option] { choose(option); });
    item.checked = option == current;
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace bramblet::PanelControls
