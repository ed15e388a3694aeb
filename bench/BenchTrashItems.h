#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/PileKind.h"
#include "engine/TrashItem.h"
#include "platform/core/Date.h"

namespace bramblet::bench {

// The moment the benchmarks' items are aged from.
inline const Date kItemsNow = Date::fromUnixTime(1'773'300'000);

// A large Trash as the monitor holds it after a read: mixed names (numbers, case, accents),
// kinds, sizes and ages, with file URLs in a home Trash. Made once per count.
inline const std::vector<TrashItem>& trashItems(std::size_t count) {
  static std::map<std::size_t, std::vector<TrashItem>> made;
  auto found = made.find(count);
  if (found != made.end()) return found->second;
  static const char* const stems[] = {"Photo",  "report", "Élan",       "invoice", "Screenshot",
                                      "Budget", "draft",  "Movie clip", "zeta",    "Ångström"};
  std::vector<TrashItem> items(count);
  for (std::size_t i = 0; i < count; ++i) {
    TrashItem& item = items[i];
    item.name = std::string(stems[i % 10]) + " " + std::to_string((i * 7919) % count) + ".dat";
    item.id = "file:///home/user/.local/share/Trash/files/item-" + std::to_string(i) + ".dat";
    if (i % 17 != 0) item.bytes = static_cast<std::int64_t>((i * 104'729) % 900'000) * 1'000;
    item.kind = allPileKinds[i % allPileKinds.size()];
    item.kindLabel = "Document";
    item.firstSeen = kItemsNow.addingTimeInterval(-static_cast<double>((i * 31) % 900) * 86'400);
  }
  return made.emplace(count, std::move(items)).first->second;
}

}  // namespace bramblet::bench
