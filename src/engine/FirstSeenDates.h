#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Date.h"

namespace bramblet {

// Item ids with the date each was first seen, held compactly: every id in one buffer, in
// byte-wise order, and an end offset and a date per id. A node map of 50 000 file URLs takes
// about twice the memory. Read-only once made.
class FirstSeenDates {
 public:
  using Dated = std::pair<std::string_view, Date>;

  FirstSeenDates() = default;
  // Of an id given more than once, its first date is kept.
  explicit FirstSeenDates(std::vector<Dated> dates);
  FirstSeenDates(std::initializer_list<Dated> dates) : FirstSeenDates(std::vector<Dated>(dates)) {}

  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  // The date of `id`; nullptr when it has none.
  const Date* find(std::string_view id) const;
  // The date of `id`; throws std::out_of_range when it has none.
  Date at(std::string_view id) const;
  // The index-th id and its date, in byte-wise order of the ids.
  std::string_view id(std::size_t index) const;
  Date date(std::size_t index) const { return entries_[index].date; }

  friend bool operator==(const FirstSeenDates&, const FirstSeenDates&) = default;

 private:
  struct Entry {
    std::size_t end;  // of its id in ids_
    Date date;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  std::string ids_;
  std::vector<Entry> entries_;
};

}  // namespace bramblet
