#include "engine/ReceiptStore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/StoreJson.h"

namespace bramblet {

using json = nlohmann::json;

namespace {

// Any failed check of a file's value: the whole file is unreadable.
struct Unreadable {};

const json& member(const json& object, const char* key) {
  auto found = object.find(key);
  if (found == object.end()) throw Unreadable{};
  return *found;
}

std::int64_t readInteger(const json& value) {
  if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
  if (value.is_number_unsigned()) {
    auto unsignedValue = value.get<std::uint64_t>();
    if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      throw Unreadable{};
    }
    return static_cast<std::int64_t>(unsignedValue);
  }
  // A whole number written with a fraction (3.0) still reads, as the platform decoder allows.
  if (value.is_number_float()) {
    double number = value.get<double>();
    constexpr double limit = 9223372036854775808.0;  // 2^63
    if (std::trunc(number) == number && number >= -limit && number < limit) {
      return static_cast<std::int64_t>(number);
    }
  }
  throw Unreadable{};
}

Date readDate(const json& value) {
  if (!value.is_number()) throw Unreadable{};
  double seconds = value.get<double>();
  if (!std::isfinite(seconds)) throw Unreadable{};
  return Date(seconds);
}

std::string readString(const json& value) {
  if (!value.is_string()) throw Unreadable{};
  return value.get<std::string>();
}

const json& readArray(const json& value) {
  if (!value.is_array()) throw Unreadable{};
  return value;
}

Receipt::Line readLine(const json& object) {
  if (!object.is_object()) throw Unreadable{};
  return {readString(member(object, "group")), readInteger(member(object, "count")),
          readInteger(member(object, "bytes"))};
}

Receipt readReceipt(const json& object) {
  if (!object.is_object()) throw Unreadable{};
  Receipt receipt;
  auto id = Uuid::parse(readString(member(object, "id")));
  auto kind = fromRawValue<Receipt::Kind>(readString(member(object, "kind")));
  if (!id || !kind) throw Unreadable{};
  receipt.id = *id;
  receipt.kind = *kind;
  receipt.number = readInteger(member(object, "number"));
  receipt.date = readDate(member(object, "date"));
  for (const auto& line : readArray(member(object, "lines"))) {
    receipt.lines.push_back(readLine(line));
  }
  receipt.totalCount = readInteger(member(object, "totalCount"));
  receipt.totalBytes = readInteger(member(object, "totalBytes"));
  if (auto next = object.find("nextPickup"); next != object.end() && !next->is_null()) {
    receipt.nextPickup = readDate(*next);
  }
  return receipt;
}

json lineObject(const Receipt::Line& line) {
  return {{"group", line.group}, {"count", line.count}, {"bytes", line.bytes}};
}

json receiptObject(const Receipt& receipt) {
  json lines = json::array();
  for (const auto& line : receipt.lines) lines.push_back(lineObject(line));
  json object = {{"id", receipt.id.text()},
                 {"number", receipt.number},
                 {"date", receipt.date.timeIntervalSinceReferenceDate()},
                 {"kind", std::string(rawValue(receipt.kind))},
                 {"lines", std::move(lines)},
                 {"totalCount", receipt.totalCount},
                 {"totalBytes", receipt.totalBytes}};
  if (receipt.nextPickup)
    object["nextPickup"] = receipt.nextPickup->timeIntervalSinceReferenceDate();
  return object;
}

}  // namespace

ReceiptStore::ReceiptStore(std::optional<std::filesystem::path> url) : file_(std::move(url)) {
  receipts.set(load());
}

std::optional<std::filesystem::path> ReceiptStore::defaultURL() {
  return StoreFile::defaultPath("receipts.json");
}

std::vector<Receipt> ReceiptStore::load() {
  std::vector<Receipt> loaded;
  file_.read([&loaded](std::string_view bytes) {
    auto decoded = decode(bytes);
    if (decoded) loaded = std::move(*decoded);
    return decoded.has_value();
  });
  return loaded;
}

std::int64_t ReceiptStore::nextNumber() const {
  const auto& list = receipts.get();
  if (list.empty()) return 1;
  auto highest = std::max_element(list.begin(), list.end(),
                                  [](const auto& a, const auto& b) { return a.number < b.number; });
  // A number at the top of the range (a hand-edited file) stays there instead of overflowing.
  if (highest->number == std::numeric_limits<std::int64_t>::max()) return highest->number;
  return highest->number + 1;
}

void ReceiptStore::sortNewestFirst() {
  auto list = receipts.get();
  std::stable_sort(list.begin(), list.end(),
                   [](const Receipt& a, const Receipt& b) { return a.date > b.date; });
  receipts.set(std::move(list));
}

void ReceiptStore::prune(Date now) {
  Date oldestKept = now.addingTimeInterval(-keepSeconds);
  auto list = receipts.get();
  std::erase_if(list, [oldestKept](const Receipt& receipt) { return receipt.date < oldestKept; });
  receipts.set(std::move(list));
}

void ReceiptStore::save() {
  if (!url()) return;
  (void)file_.write(encode(receipts.get()));
}

std::string ReceiptStore::encode(const std::vector<Receipt>& list) {
  json document = json::array();
  for (const auto& receipt : list) document.push_back(receiptObject(receipt));
  return StoreJson::dump(document);
}

std::optional<std::vector<Receipt>> ReceiptStore::decode(std::string_view bytes) {
  json document = StoreJson::parse(bytes);
  if (!document.is_array()) return std::nullopt;
  try {
    std::vector<Receipt> list;
    list.reserve(document.size());
    for (const auto& object : document) list.push_back(readReceipt(object));
    return list;
  } catch (const Unreadable&) {
    return std::nullopt;
  }
}

}  // namespace bramblet
