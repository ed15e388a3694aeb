#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/BoundedJson.h"
#include "platform/core/Files.h"
#include "platform/core/UserDefaults.h"

namespace bramblet {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr const char* dateKey = "$date";
// JSON has no infinities or NaN; such doubles are written as text under this key.
constexpr const char* doubleKey = "$double";

json encodeDouble(double value) {
  if (std::isfinite(value)) return value;
  const char* text = std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
  return json{{doubleKey, text}};
}

std::optional<double> decodeSpecialDouble(const std::string& text) {
  if (text == "nan") return std::numeric_limits<double>::quiet_NaN();
  if (text == "inf") return std::numeric_limits<double>::infinity();
  if (text == "-inf") return -std::numeric_limits<double>::infinity();
  return std::nullopt;
}

json encode(const DefaultsValue& value) {
  struct Encoder {
    json operator()(std::monostate) const { return nullptr; }
    json operator()(std::int64_t v) const { return v; }
    json operator()(double v) const { return encodeDouble(v); }
    json operator()(bool v) const { return v; }
    json operator()(const std::string& v) const { return v; }
    json operator()(Date v) const { return json{{dateKey, v.timeIntervalSinceReferenceDate()}}; }
  };
  return std::visit(Encoder{}, value);
}

// The value a JSON item stands for; absent for kinds a defaults value cannot hold.
std::optional<DefaultsValue> decode(const json& item) {
  switch (item.type()) {
    case json::value_t::boolean:
      return item.get<bool>();
    case json::value_t::number_integer:
      return item.get<std::int64_t>();
    case json::value_t::number_unsigned: {
      auto value = item.get<std::uint64_t>();
      if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return static_cast<std::int64_t>(value);
      }
      return static_cast<double>(value);
    }
    case json::value_t::number_float:
      return item.get<double>();
    case json::value_t::string:
      return item.get<std::string>();
    case json::value_t::object:
      if (item.size() != 1) return std::nullopt;
      if (auto it = item.find(dateKey); it != item.end() && it->is_number()) {
        return Date(it->get<double>());
      }
      if (auto it = item.find(doubleKey); it != item.end() && it->is_string()) {
        if (auto special = decodeSpecialDouble(it->get<std::string>())) return *special;
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

// Defaults are flat values. A document nested deeper than this is none of ours, and keeping
// its values would mean writing them back through one recursion per level of nesting.
constexpr int maxNesting = 128;

bool isBlank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

FileDefaults::FileDefaults(fs::path file) : file_(std::move(file)) { load(); }

FileDefaults::~FileDefaults() = default;

std::optional<fs::path> FileDefaults::defaultPath() {
  auto folder = Files::configFolder();
  if (!folder) return std::nullopt;
  return *folder / "Bramblet" / "defaults.json";
}

void FileDefaults::load() {
  auto contents = Files::readWholeFile(file_);
  if (contents.status == Files::ReadStatus::missing) return;
  if (contents.ok() && isBlank(contents.bytes)) return;  // nothing in it to lose
  json document = contents.ok() ? BoundedJson::parse(contents.bytes, maxNesting) : json();
  if (!contents.ok() || !document.is_object()) {
    // Never overwrite what we cannot read while it can be kept: the user may want it back.
    holdsUnreadable_ = true;
    keepUnreadableAside();
    return;
  }
  DefaultsDictionary values;
  for (const auto& [key, item] : document.items()) {
    if (auto value = decode(item)) {
      values.insert_or_assign(key, std::move(*value));
    } else {
      foreign_.insert_or_assign(key, item.dump());
    }
  }
  memory_ = InMemoryDefaults(std::move(values));
}

void FileDefaults::keepUnreadableAside() {
  std::error_code error;
  if (auto aside = Files::keepAside(file_, error)) setAside_ = *aside;
  if (!error) holdsUnreadable_ = false;  // kept, or gone already
}

void FileDefaults::save() {
  if (holdsUnreadable_) keepUnreadableAside();  // written over all the same when it still fails
  json document = json::object();
  for (const auto& [key, raw] : foreign_) document[key] = json::parse(raw, nullptr, false);
  for (const auto& [key, value] : memory_.values()) document[key] = encode(value);
  std::error_code error;
  fs::create_directories(file_.parent_path(), error);
  if (!error) {
    error = Files::writeAtomically(
        file_, document.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
  }
  lastWriteError_ = error;
  Files::reportSaveFailure(file_, error);
  if (!error) holdsUnreadable_ = false;
}

void FileDefaults::registerDefaults(const DefaultsDictionary& defaults) {
  memory_.registerDefaults(defaults);
}

DefaultsValue FileDefaults::object(std::string_view key) const { return memory_.object(key); }

void FileDefaults::set(std::string_view key, DefaultsValue value) {
  if (auto it = foreign_.find(key); it != foreign_.end()) foreign_.erase(it);
  memory_.set(key, std::move(value));
  save();
}

void FileDefaults::remove(std::string_view key) {
  if (auto it = foreign_.find(key); it != foreign_.end()) foreign_.erase(it);
  memory_.remove(key);
  save();
}

}  // namespace bramblet
