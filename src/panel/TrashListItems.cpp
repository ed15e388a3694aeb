#include "panel/TrashListItems.h"

#include <algorithm>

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

TrashListItems::TrashListItems(std::vector<TrashItem> items, std::string_view localeId)
    : items_(std::move(items)) {
  const NameCollator collator(localeId);
  nameKeys_.reserve(items_.size());
  for (const TrashItem& item : items_) nameKeys_.push_back(collator.sortKey(item.name));
}

const std::vector<std::size_t>& TrashListItems::visible(TrashListSort sort,
                                                        PileKindGroup filter) const {
  const auto key = std::make_pair(sort, filter);
  auto found = visible_.find(key);
  if (found == visible_.end()) found = visible_.emplace(key, order(sort, filter)).first;
  return found->second;
}

std::vector<std::size_t> TrashListItems::order(TrashListSort sort, PileKindGroup filter) const {
  std::vector<std::size_t> indices;
  indices.reserve(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (filter == PileKindGroup::all || group(items_[i].kind) == filter) indices.push_back(i);
  }
  auto before = [this, sort](std::size_t a, std::size_t b) {
    switch (sort) {
      case TrashListSort::size:
        // An item without a size counts as empty.
        return items_[a].bytes.value_or(0) > items_[b].bytes.value_or(0);
      case TrashListSort::oldest:
        return items_[a].firstSeen < items_[b].firstSeen;
      case TrashListSort::name:
        return nameKeys_[a] < nameKeys_[b];
    }
    return false;
  };
  std::stable_sort(indices.begin(), indices.end(), before);
  return indices;
}

}  // namespace bramblet
