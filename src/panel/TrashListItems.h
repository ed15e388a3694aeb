#pragma once

#include <array>
#include <map>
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

// The can's items as the list shows them: the name keys computed once for the whole set, and
// each (sort, filter) order computed once, on first use, and kept. Build a new one when the
// items change; the panel rebuilds on every published change and must not sort again each
// time. Main thread only.
class TrashListItems {
 public:
  // `localeId`: the collation of the name order; empty for the user's.
  explicit TrashListItems(std::vector<TrashItem> items, std::string_view localeId = {});

  const std::vector<TrashItem>& all() const { return items_; }

  // The items of `filter`'s group (all of them for `all`) in `sort`'s order; items that
  // compare equal keep the order they were given in. Indices into all().
  const std::vector<std::size_t>& visible(TrashListSort sort, PileKindGroup filter) const;

 private:
  std::vector<std::size_t> order(TrashListSort sort, PileKindGroup filter) const;

  std::vector<TrashItem> items_;
  std::vector<std::string> nameKeys_;
  mutable std::map<std::pair<TrashListSort, PileKindGroup>, std::vector<std::size_t>> visible_;
};

}  // namespace bramblet
