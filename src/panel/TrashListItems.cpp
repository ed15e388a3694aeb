#include "panel/TrashListItems.h"

#include <algorithm>
#include <iterator>
#include <numeric>
#include <thread>

#include "engine/PileKind.h"
#include "platform/core/NameCollator.h"
#include "platform/core/UserLocale.h"

namespace bramblet {

namespace {

// Names a share of the name keys' work takes at least, and the most shares.
constexpr std::size_t kNamesPerShare = 5'000;
constexpr std::size_t kMaxShares = 4;

constexpr std::array<std::pair<TrashListSort, std::string_view>, 3> sortNames{{
    {TrashListSort::size, "Size"},
    {TrashListSort::oldest, "Oldest"},
    {TrashListSort::name, "Name"},
}};

// The name keys of items[range.first, range.second), with a collator of their own, packed in
// `buffer` and seen through `keys` at the items' indices.
void makeNameKeys(const std::vector<TrashItem>& items, std::pair<std::size_t, std::size_t> range,
                  const std::string& localeId, std::string& buffer,
                  std::vector<std::string_view>& keys) {
  const NameCollator collator(localeId);
  const auto [begin, end] = range;
  std::vector<std::size_t> ends;
  ends.reserve(end - begin);
  for (std::size_t i = begin; i < end; ++i) {
    collator.appendSortKey(items[i].name, buffer);
    ends.push_back(buffer.size());
  }
  // Views only once the buffer has stopped growing.
  std::size_t from = 0;
  for (std::size_t i = begin; i < end; ++i) {
    keys[i] = std::string_view(buffer).substr(from, ends[i - begin] - from);
    from = ends[i - begin];
  }
}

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

// The names' keys are made for this sort only and dropped with it. They are most of its
// cost, so a large Trash has them made in a few shares side by side.
std::vector<TrashListItems::Index> TrashListItems::byName() const {
  const std::vector<TrashItem>& items = all();
  const std::size_t shares = std::clamp<std::size_t>(
      std::min<std::size_t>(items.size() / kNamesPerShare, std::thread::hardware_concurrency()), 1,
      kMaxShares);
  // Read once here, so every share collates alike.
  const std::string localeId = localeId_.empty() ? UserLocale::localeId("LC_COLLATE") : localeId_;
  std::vector<std::string> buffers(shares);
  std::vector<std::string_view> keys(items.size());
  auto make = [&](std::size_t share) {
    makeNameKeys(items, {items.size() * share / shares, items.size() * (share + 1) / shares},
                 localeId, buffers[share], keys);
  };
  {
    std::vector<std::jthread> helpers;
    for (std::size_t share = 1; share < shares; ++share) helpers.emplace_back(make, share);
    make(0);
  }
  std::vector<Index> order(items.size());
  std::iota(order.begin(), order.end(), Index{0});
  std::stable_sort(order.begin(), order.end(),
                   [&keys](Index a, Index b) { return keys[a] < keys[b]; });
  return order;
}

}  // namespace bramblet
