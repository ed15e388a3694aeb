#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/TrashItem.h"
#include "platform/core/Date.h"
#include "platform/core/RawValue.h"
#include "platform/core/Uuid.h"

namespace bramblet {

// One pickup or one skipped week: what went out, per file group, with totals.
struct Receipt {
  enum class Kind { pickedUp, skipped };

  struct Line {
    std::string group;  // the file group's receipt label: "Documents", "Images", ...
    std::int64_t count = 0;
    std::int64_t bytes = 0;  // missing sizes count as 0

    friend bool operator==(const Line&, const Line&) = default;
  };

  Uuid id;
  std::int64_t number = 0;
  Date date;  // when it went out; for a skip, the skipped pickup moment
  Kind kind = Kind::pickedUp;
  std::vector<Line> lines;  // largest bytes first; empty for a skip
  std::int64_t totalCount = 0;
  std::int64_t totalBytes = 0;
  std::optional<Date> nextPickup;

  // One line per file group that has items, largest bytes first.
  static std::vector<Line> linesFor(const std::vector<TrashItem>& items);

  friend bool operator==(const Receipt&, const Receipt&) = default;
};

std::string_view rawValue(Receipt::Kind kind);
template <>
std::optional<Receipt::Kind> fromRawValue<Receipt::Kind>(std::string_view raw);

}  // namespace bramblet
