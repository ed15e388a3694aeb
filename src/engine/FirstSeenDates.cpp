#include "engine/FirstSeenDates.h"

#include <algorithm>
#include <stdexcept>

namespace bramblet {

FirstSeenDates::FirstSeenDates(std::vector<Dated> dates) {
  const auto byId = [](const Dated& a, const Dated& b) { return a.first < b.first; };
  // Often given in order already (a file written from these, a list merged in order).
  if (!std::is_sorted(dates.begin(), dates.end(), byId)) {
    std::stable_sort(dates.begin(), dates.end(), byId);
  }
  const auto unique = std::unique(dates.begin(), dates.end(), [](const Dated& a, const Dated& b) {
    return a.first == b.first;
  });
  dates.erase(unique, dates.end());
  std::size_t bytes = 0;
  for (const auto& [id, date] : dates) bytes += id.size();
  ids_.reserve(bytes);
  entries_.reserve(dates.size());
  for (const auto& [id, date] : dates) {
    ids_.append(id);
    entries_.push_back({ids_.size(), date});
  }
}

const Date* FirstSeenDates::find(std::string_view id) const {
  std::size_t first = 0, count = entries_.size();
  while (count > 0) {
    const std::size_t half = count / 2;
    if (this->id(first + half) < id) {
      first += half + 1;
      count -= half + 1;
    } else {
      count = half;
    }
  }
  if (first == entries_.size() || this->id(first) != id) return nullptr;
  return &entries_[first].date;
}

Date FirstSeenDates::at(std::string_view id) const {
  const Date* date = find(id);
  if (date == nullptr) throw std::out_of_range("no first-seen date for " + std::string(id));
  return *date;
}

std::string_view FirstSeenDates::id(std::size_t index) const {
  const std::size_t start = index == 0 ? 0 : entries_[index - 1].end;
  return std::string_view(ids_).substr(start, entries_[index].end - start);
}

}  // namespace bramblet
