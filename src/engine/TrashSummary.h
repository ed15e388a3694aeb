#pragma once

#include <cstdint>

namespace bramblet {

// The totals of the can. The empty summary is the default value (0, 0, false).
struct TrashSummary {
  std::int64_t count = 0;   // top-level items
  std::int64_t bytes = 0;   // total of the sizes known so far
  bool isCounting = false;  // some item's size is still being worked out

  friend bool operator==(const TrashSummary&, const TrashSummary&) = default;
};

}  // namespace bramblet
