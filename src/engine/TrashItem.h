#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/PileKind.h"
#include "platform/core/Date.h"

namespace bramblet {

// One entry at the top level of the Trash. `id` is the item's file URL text exactly as the
// file manager reports it: lists, selection, first-seen dates, the size cache and "show in
// folder" all key on it.
struct TrashItem {
  std::string id{};
  std::string name{};                   // empty when none was given
  std::optional<std::int64_t> bytes{};  // absent when the size is not known
  PileKind kind = PileKind::takeoutBox;
  std::string kindLabel{};  // the human-readable type; empty when none was given
  // Distant past until the monitor stamps the date the item was first seen.
  Date firstSeen = Date::distantPast();
  std::optional<std::string> origin{};  // never set for items read from the Trash

  friend bool operator==(const TrashItem&, const TrashItem&) = default;
};

}  // namespace bramblet

template <>
struct std::hash<bramblet::TrashItem> {
  std::size_t operator()(const bramblet::TrashItem& item) const noexcept;
};
