#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/PileKindGroup.h"
#include "engine/TrashItem.h"
#include "platform/core/RawValue.h"

namespace bramblet {

// The list's orders, in its menu's order; the raw value is the text the list shows.
// (TrashListView::Sort.)
enum class TrashListSort { size, oldest, name };

inline constexpr std::array<TrashListSort, 3> allTrashListSorts{
    TrashListSort::size, TrashListSort::oldest, TrashListSort::name};

std::string_view rawValue(TrashListSort sort);
template <>
std::optional<TrashListSort> fromRawValue<TrashListSort>(std::string_view raw);

// The can's items as the list shows them, shared with the monitor that read them (never
// copied): each sort's order of every item is computed once, on first use, as indices, and
// each (sort, filter) order taken from it and kept. The name keys live only while the name
// order is made. Build a new one when the items change; the panel rebuilds on every
// published change and must not sort again each time. Main thread only.
class TrashListItems {
 public:
  // Indices into all(); a Trash holds far fewer than 2^32 items.
  using Index = std::uint32_t;

  // `localeId`: the collation of the name order; empty for the user's.
  explicit TrashListItems(std::shared_ptr<const std::vector<TrashItem>> items,
                          std::string_view localeId = {});

  const std::vector<TrashItem>& all() const { return *items_; }

  // The items of `filter`'s group (all of them for `all`) in `sort`'s order; items that
  // compare equal keep the order they were given in.
  const std::vector<Index>& visible(TrashListSort sort, PileKindGroup filter) const;

 private:
  std::vector<Index> sorted(TrashListSort sort) const;
  std::vector<Index> byName() const;

  std::shared_ptr<const std::vector<TrashItem>> items_;
  std::string localeId_;
  mutable std::map<std::pair<TrashListSort, PileKindGroup>, std::vector<Index>> visible_;
};

}  // namespace bramblet
