#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FirstSeenDates.h"
#include "engine/StoreFile.h"
#include "platform/core/Date.h"

namespace bramblet {

// Remembers when each Trash item was first seen, across launches, in "first-seen.json":
// one JSON object from item id (its URL text) to seconds since 2001-01-01 UTC. The file holds
// exactly the items of the latest change. Main thread only.
class FirstSeenStore {
 public:
  using Dates = FirstSeenDates;

  // Loads the file at `url` (no file, or one that cannot be decoded, gives no dates).
  explicit FirstSeenStore(std::optional<std::filesystem::path> url = defaultURL());

  // <Application Support>/Bramblet/first-seen.json; absent when there is no such folder.
  static std::optional<std::filesystem::path> defaultURL();

  const std::optional<std::filesystem::path>& url() const { return file_.path(); }
  const Dates& dates() const { return dates_; }

  // The dates of exactly `ids`: a known id keeps its first date, a new one gets `now`. Saves
  // when the set of items changed.
  const Dates& merge(const std::vector<std::string>& ids, Date now);

  // Writes the dates; failures are ignored (the dates in memory stay, and are written again
  // at the next change).
  void save();

  // Where an unreadable file was kept before it was first written over; absent otherwise.
  const std::optional<std::filesystem::path>& keptAside() const { return file_.keptAside(); }

  // The file's format; decode is absent for anything but an object of finite numbers.
  static std::string encode(const Dates& dates);
  static std::optional<Dates> decode(std::string_view bytes);

 private:
  Dates load();

  StoreFile file_;
  Dates dates_;
};

}  // namespace bramblet
