#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/desktop/LoginItemService.h"

namespace bramblet {

// Starts the application at login or stops doing so. A failed change is written to the system
// log and otherwise changes nothing: the user's switch keeps its value.
class LoginItem {
 public:
  static constexpr std::string_view failurePrefix = "Bramblet: couldn't change the login item: ";

  LoginItem(std::unique_ptr<LoginItemService> service, std::function<void(std::string_view)> log);

  void setEnabled(bool enabled);

 private:
  std::unique_ptr<LoginItemService> service_;
  std::function<void(std::string_view)> log_;
};

}  // namespace bramblet
