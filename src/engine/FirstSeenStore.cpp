#include "engine/FirstSeenStore.h"

#include <cmath>

#include "engine/StoreJson.h"

namespace bramblet {

using json = nlohmann::json;

FirstSeenStore::FirstSeenStore(std::optional<std::filesystem::path> url)
    : file_(std::move(url)), dates_(load()) {}

std::optional<std::filesystem::path> FirstSeenStore::defaultURL() {
  return StoreFile::defaultPath("first-seen.json");
}

FirstSeenStore::Dates FirstSeenStore::load() {
  Dates loaded;
  file_.read([&loaded](std::string_view bytes) {
    auto decoded = decode(bytes);
    if (decoded) loaded = std::move(*decoded);
    return decoded.has_value();
  });
  return loaded;
}

const FirstSeenStore::Dates& FirstSeenStore::merge(const std::vector<std::string>& ids, Date now) {
  Dates merged;
  merged.reserve(ids.size());
  for (const auto& id : ids) {
    auto known = dates_.find(id);
    merged.try_emplace(id, known != dates_.end() ? known->second : now);
  }
  if (merged != dates_) {
    dates_ = std::move(merged);
    save();
  }
  return dates_;
}

void FirstSeenStore::save() {
  if (!url()) return;
  (void)file_.write(encode(dates_));
}

std::string FirstSeenStore::encode(const Dates& dates) {
  json document = json::object();
  for (const auto& [id, date] : dates) document[id] = date.timeIntervalSinceReferenceDate();
  return StoreJson::dump(document);
}

std::optional<FirstSeenStore::Dates> FirstSeenStore::decode(std::string_view bytes) {
  json document = StoreJson::parse(bytes);
  if (!document.is_object()) return std::nullopt;
  Dates dates;
  dates.reserve(document.size());
  for (const auto& [id, value] : document.items()) {
    if (!value.is_number()) return std::nullopt;
    double seconds = value.get<double>();
    if (!std::isfinite(seconds)) return std::nullopt;
    dates.emplace(id, Date(seconds));
  }
  return dates;
}

}  // namespace bramblet
