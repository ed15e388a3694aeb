#pragma once

#include <cstdint>

#include "platform/core/Date.h"

namespace bramblet {

// What an empty was agreed on: how many items, their total size, and when it started. It
// documents the request only: emptying always takes the whole Trash, including whatever
// arrived after the confirmation.
struct EmptyConfirmation {
  std::int64_t count = 0;
  std::int64_t bytes = 0;
  Date at{};

  friend bool operator==(const EmptyConfirmation&, const EmptyConfirmation&) = default;
};

}  // namespace bramblet
