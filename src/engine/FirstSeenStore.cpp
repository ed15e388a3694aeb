#include "engine/FirstSeenStore.h"

#include <algorithm>
#include <cmath>

#include "engine/StoreJson.h"

namespace bramblet {

using json = nlohmann::json;

namespace {

// Reads an object of finite numbers event by event, its ids into one text, rather than
// building the whole document first (about 10 MB for 50 000 items, freed again at once).
// Anything else stops the read. Of an id given twice the last number counts, as in a document.
class DatesReader : public nlohmann::json_sax<json> {
 public:
  bool complete() const { return depth_ == 0 && finished_; }

  FirstSeenDates dates() const {
    std::vector<FirstSeenDates::Dated> dated;
    dated.reserve(read_.size());
    for (auto read = read_.rbegin(); read != read_.rend(); ++read) {
      dated.emplace_back(std::string_view(ids_).substr(read->start, read->length), read->date);
    }
    return FirstSeenDates(std::move(dated));
  }

  bool start_object(std::size_t) override {
    if (depth_ != 0 || finished_) return false;
    depth_ = 1;
    return true;
  }
  bool end_object() override {
    depth_ = 0;
    finished_ = true;
    return true;
  }
  bool key(string_t& id) override {
    read_.push_back({ids_.size(), id.size(), Date()});
    ids_ += id;
    return true;
  }
  bool number_integer(number_integer_t value) override { return date(double(value)); }
  bool number_unsigned(number_unsigned_t value) override { return date(double(value)); }
  bool number_float(number_float_t value, const string_t&) override { return date(value); }
  bool null() override { return false; }
  bool boolean(bool) override { return false; }
  bool string(string_t&) override { return false; }
  bool binary(binary_t&) override { return false; }
  bool start_array(std::size_t) override { return false; }
  bool end_array() override { return false; }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  struct Read {
    std::size_t start;
    std::size_t length;
    Date date;
  };

  bool date(double seconds) {
    if (depth_ != 1 || read_.empty() || !std::isfinite(seconds)) return false;
    read_.back().date = Date(seconds);
    return true;
  }

  std::string ids_;
  std::vector<Read> read_;
  int depth_ = 0;
  bool finished_ = false;
};

}  // namespace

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
  std::vector<std::string_view> sorted(ids.begin(), ids.end());
  std::stable_sort(sorted.begin(), sorted.end());
  // Both in order: one walk through the known dates instead of a search for each id.
  std::vector<Dates::Dated> dated;
  dated.reserve(sorted.size());
  std::size_t known = 0;
  for (const std::string_view id : sorted) {
    while (known < dates_.size() && dates_.id(known) < id) ++known;
    const bool isKnown = known < dates_.size() && dates_.id(known) == id;
    dated.emplace_back(id, isKnown ? dates_.date(known) : now);
  }
  Dates merged(std::move(dated));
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

// Written entry by entry, in the order and form of the whole object's dump (its keys in
// byte-wise order), without first building that object.
std::string FirstSeenStore::encode(const Dates& dates) {
  std::string bytes = "{";
  for (std::size_t i = 0; i < dates.size(); ++i) {
    if (i > 0) bytes += ',';
    bytes += StoreJson::dump(json(dates.id(i)));
    bytes += ':';
    bytes += StoreJson::dump(json(dates.date(i).timeIntervalSinceReferenceDate()));
  }
  bytes += '}';
  return bytes;
}

std::optional<FirstSeenStore::Dates> FirstSeenStore::decode(std::string_view bytes) {
  DatesReader reader;
  if (!json::sax_parse(bytes, &reader) || !reader.complete()) return std::nullopt;
  return reader.dates();
}

}  // namespace bramblet
