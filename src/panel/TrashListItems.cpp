#include "panel/TrashListItems.h"

#include <algorithm>
#include <iterator>
#include <numeric>

#include "engine/PileKind.h"
#include "platform/core/NameCollator.h"

namespace bramblet {

namespace {

constexpr std::array<std::pair<TrashListSort, std::string_view>, 3> sortNames{{
    {TrashListSort::size, "Size"},
    {TrashListSort::oldest, "Oldest"},
    {TrashListSort::name, "Name"},
}};

}  // namespace

std::string_view rawValue(TrashListSort sort) {
  for (const auto& [value, name] : sortNames) {
    if (value == sort) return name;
  }
  return {};
}

template <>
std::optional<TrashListSort> fromRawValue<TrashListSort>(std::string_view raw) {
  for (const auto& [value, name] : sortNames) {
    if (name == raw) return value;
  }
  return std::nullopt;
}

TrashListItems::TrashListItems(std::shared_ptr<const std::vector<TrashItem>> items,
                               std::string_view localeId)
    : items_(std::move(items)), localeId_(localeId) {}

const std::vector<TrashListItems::Index>& TrashListItems::visible(TrashListSort sort,
                                                                  PileKindGroup filter) const {
  const auto key = std::make_pair(sort, filter);
  if (auto found = visible_.find(key); found != visible_.end()) return found->second;
  if (filter == PileKindGroup::all) return visible_.emplace(key, sorted(sort)).first->second;
  // A stable order of every item, filtered, is the stable order of the filtered items.
  const std::vector<Index>& every = visible(sort, PileKindGroup::all);
  std::vector<Index> grouped;
  std::copy_if(every.begin(), every.end(), std::back_inserter(grouped),
               [this, filter](Index i) { return group(all()[i].kind) == filter; });
  grouped.shrink_to_fit();
  return visible_.emplace(key, std::move(grouped)).first->second;
}

std::vector<TrashListItems::Index> TrashListItems::sorted(TrashListSort sort) const {
  if (sort == TrashListSort::name) return byName();
  std::vector<Index> order(all().size());
  std::iota(order.begin(), order.end(), Index{0});
  const std::vector<TrashItem>& items = all();
  if (sort == TrashListSort::size) {
    // An item without a size counts as empty.
    std::stable_sort(order.begin(), order.end(), [&items](Index a, Index b) {
      return items[a].bytes.value_or(0) > items[b].bytes.value_or(0);
    });
  } else {
    std::stable_sort(order.begin(), order.end(), [&items](Index a, Index b) {
      return items[a].firstSeen < items[b].firstSeen;
    });
  }
  return order;
}

// The names' keys are made for this sort only, packed in one buffer, and dropped with it.
std::vector<TrashListItems::Index> TrashListItems::byName() const {
  const NameCollator collator(localeId_);
  std::string keys;
  std::vector<std::size_t> ends;
  ends.reserve(all().size());
  for (const TrashItem& item : all()) {
    collator.appendSortKey(item.name, keys);
    ends.push_back(keys.size());
  }
  auto key = [&](Index i) {
    const std::size_t begin = i == 0 ? 0 : ends[i - 1];
    return std::string_view(keys).substr(begin, ends[i] - begin);
  };
  std::vector<Index> order(all().size());
  std::iota(order.begin(), order.end(), Index{0});
  std::stable_sort(order.begin(), order.end(),
                   [&key](Index a, Index b) { return key(a) < key(b); });
  return order;
}

}  // namespace bramblet
