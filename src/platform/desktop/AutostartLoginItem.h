#pragma once

#include <filesystem>

#include "platform/desktop/LoginItemService.h"

namespace bramblet {

// The login item as an XDG autostart entry: <config home>/autostart/bramblet.desktop, written
// atomically when registered and removed when not.
class AutostartLoginItem : public LoginItemService {
 public:
  // configHome empty: no configuration folder is known, and every change fails.
  AutostartLoginItem(std::filesystem::path configHome, std::filesystem::path executable);

  // $XDG_CONFIG_HOME (or ~/.config) and this process's own executable.
  static AutostartLoginItem forCurrentUser();

  std::optional<std::string> setRegistered(bool registered) override;
  bool isRegistered() const override;

  std::filesystem::path entryPath() const;
  // The entry's text, or absent when the executable's path cannot be written into one.
  static std::optional<std::string> entryText(const std::filesystem::path& executable);

 private:
  std::optional<std::string> writeEntry() const;
  std::optional<std::string> removeEntry() const;

  std::filesystem::path configHome_;
  std::filesystem::path executable_;
};

}  // namespace bramblet
