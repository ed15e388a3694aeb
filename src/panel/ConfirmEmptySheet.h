#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/ui/View.h"

namespace bramblet {

// Asks before the Trash is emptied: a dimmed backdrop over the whole 360 x 480 panel and a
// centred card saying how much will go, with "Cancel" (also the backdrop and Escape) and
// "Empty Trash now". No key confirms: emptying cannot be undone. To screen readers the card
// is a modal container, so nothing behind it is reachable while it shows.
struct ConfirmEmptySheet {
  static constexpr const char* title = "Send the truck now?";

  std::int64_t count = 0;
  std::int64_t bytes = 0;
  std::string canImage;
  std::function<void()> onCancel;
  std::function<void()> onConfirm;

  ui::View body() const;

  // "2 items, 1.5 MB leave for good. You can’t put them back after this."
  static std::string message(std::int64_t count, std::int64_t bytes);
};

}  // namespace bramblet
