#pragma once

#include <optional>
#include <string>

namespace bramblet {

// Registers the application to start when the user logs in. A failed change comes back as a
// description, so start-up can log it and leave the user's switch as it is.
class LoginItemService {
 public:
  virtual ~LoginItemService() = default;
  virtual std::optional<std::string> setRegistered(bool registered) = 0;
  virtual bool isRegistered() const = 0;
};

}  // namespace bramblet
