#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "panel/controls/PanelControls.h"
#include "platform/core/Calendar.h"
#include "platform/ui/View.h"

namespace bramblet {

// The pickup time as a 100 x 30 pop-up button; a click opens the 48 half-hour slots with the
// current one checked and placed under the pointer, and a chosen slot goes to `select`.
struct TimePopup {
  int hour = 0;
  int minute = 0;
  std::function<void(int hour, int minute)> select;
  std::string localeId = Calendar::current().localeId();
  std::shared_ptr<PopupMenu> menu = PanelControls::systemMenu();

  ui::View body() const;

  std::vector<PopupMenuItem> menuItems() const;
  void showMenu() const;
};

}  // namespace bramblet
