#include "platform/core/UserDefaults.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace bramblet {

namespace {

std::string_view trimmedLeft(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  return text;
}

// Truncates toward zero and saturates: a huge stored number must not become undefined.
std::int64_t truncated(double value) {
  if (std::isnan(value)) return 0;
  constexpr double limit = 9223372036854775808.0;  // 2^63
  if (value >= limit) return std::numeric_limits<std::int64_t>::max();
  if (value < -limit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

// The leading number of a text ("42", " -7", "3.9" -> 3), saturating like the platform's
// text-to-integer conversion; 0 when the text does not start with one.
std::int64_t leadingInteger(std::string_view text) {
  text = trimmedLeft(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    return text.front() == '-' ? std::numeric_limits<std::int64_t>::min()
                               : std::numeric_limits<std::int64_t>::max();
  }
  (void)end;
  return error == std::errc() ? value : 0;
}

double leadingDouble(std::string_view text) {
  text = trimmedLeft(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  (void)end;
  return error == std::errc() ? value : 0;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};

}  // namespace

std::int64_t UserDefaults::integer(std::string_view key) const {
  return std::visit(Overloaded{
                        [](std::int64_t v) { return v; },
                        [](double v) { return truncated(v); },
                        [](bool v) { return std::int64_t{v ? 1 : 0}; },
                        [](const std::string& v) { return leadingInteger(v); },
                        [](const auto&) { return std::int64_t{0}; },
                    },
                    object(key));
}

double UserDefaults::doubleValue(std::string_view key) const {
  return std::visit(Overloaded{
                        [](std::int64_t v) { return static_cast<double>(v); },
                        [](double v) { return v; },
                        [](bool v) { return v ? 1.0 : 0.0; },
                        [](const std::string& v) { return leadingDouble(v); },
                        [](const auto&) { return 0.0; },
                    },
                    object(key));
}

bool UserDefaults::boolean(std::string_view key) const {
  return std::visit(Overloaded{
                        [](std::int64_t v) { return v != 0; },
                        [](double v) { return v != 0.0; },
                        [](bool v) { return v; },
                        [](const std::string& v) {
                          auto text = trimmedLeft(v);
                          return equalsIgnoringCase(text, "yes") ||
                                 equalsIgnoringCase(text, "true") || leadingInteger(text) != 0;
                        },
                        [](const auto&) { return false; },
                    },
                    object(key));
}

std::optional<std::string> UserDefaults::string(std::string_view key) const {
  auto value = object(key);
  if (auto* text = std::get_if<std::string>(&value)) return std::move(*text);
  return std::nullopt;
}

std::optional<Date> UserDefaults::date(std::string_view key) const {
  auto value = object(key);
  if (auto* date = std::get_if<Date>(&value)) return *date;
  return std::nullopt;
}

void UserDefaults::setDate(std::string_view key, std::optional<Date> value) {
  if (value) {
    set(key, *value);
  } else {
    remove(key);
  }
}

void InMemoryDefaults::registerDefaults(const DefaultsDictionary& defaults) {
  for (const auto& [key, value] : defaults) registered_.insert_or_assign(key, value);
}

DefaultsValue InMemoryDefaults::object(std::string_view key) const {
  if (auto it = values_.find(key); it != values_.end()) return it->second;
  if (auto it = registered_.find(key); it != registered_.end()) return it->second;
  return std::monostate{};
}

void InMemoryDefaults::set(std::string_view key, DefaultsValue value) {
  if (std::holds_alternative<std::monostate>(value)) {
    remove(key);
    return;
  }
  values_.insert_or_assign(std::string(key), std::move(value));
}

void InMemoryDefaults::remove(std::string_view key) {
  if (auto it = values_.find(key); it != values_.end()) values_.erase(it);
}

}  // namespace bramblet
