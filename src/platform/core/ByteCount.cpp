#include "platform/core/ByteCount.h"

#include <unicode/numberformatter.h>

#include <array>
#include <charconv>
#include <map>
#include <mutex>
#include <utility>

#include "platform/core/UserLocale.h"

namespace bramblet::ByteCount {

namespace {

struct Unit {
  std::uint64_t size;  // bytes in one unit
  int fractionDigits;  // at most; trailing zeros are dropped
  const char* name;
};

constexpr std::array<Unit, 4> units{{
    {1'000ULL, 0, "KB"},
    {1'000'000ULL, 1, "MB"},
    {1'000'000'000ULL, 2, "GB"},
    {1'000'000'000'000ULL, 2, "TB"},
}};

const Unit& unitFor(std::uint64_t magnitude) {
  for (std::size_t i = 0; i + 1 < units.size(); ++i) {
    if (magnitude < units[i + 1].size) return units[i];
  }
  return units.back();
}

std::uint64_t powerOfTen(int exponent) {
  std::uint64_t value = 1;
  while (exponent-- > 0) value *= 10;
  return value;
}

// magnitude / unit.size to unit.fractionDigits decimals, rounded half to even, as exact
// decimal text: integer arithmetic, so no binary fraction can tip a half either way.
std::string roundedDecimal(std::uint64_t magnitude, const Unit& unit) {
  std::uint64_t step = unit.size / powerOfTen(unit.fractionDigits);
  std::uint64_t quotient = magnitude / step;
  std::uint64_t remainder = magnitude % step;
  if (remainder * 2 > step || (remainder * 2 == step && quotient % 2 == 1)) ++quotient;
  std::string digits = std::to_string(quotient);
  if (unit.fractionDigits == 0) return digits;
  auto width = static_cast<std::size_t>(unit.fractionDigits) + 1;
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  digits.insert(digits.size() - static_cast<std::size_t>(unit.fractionDigits), ".");
  return digits;
}

// Building a number formatter costs ten times more than using it; a built one is immutable
// and safe to share between threads, so each locale and precision is built once.
const icu::number::LocalizedNumberFormatter& formatterFor(const std::string& localeId,
                                                          int fractionDigits) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, int>, icu::number::LocalizedNumberFormatter> formatters;
  std::lock_guard lock(mutex);
  auto key = std::make_pair(localeId, fractionDigits);
  auto it = formatters.find(key);
  if (it == formatters.end()) {
    auto formatter = icu::number::NumberFormatter::withLocale(icu::Locale(localeId.c_str()))
                         .precision(icu::number::Precision::maxFraction(fractionDigits));
    it = formatters.emplace(std::move(key), std::move(formatter)).first;
  }
  return it->second;
}

std::string grouped(const std::string& decimal, int fractionDigits, const std::string& localeId) {
  UErrorCode status = U_ZERO_ERROR;
  auto formatted = formatterFor(localeId, fractionDigits).formatDecimal(decimal, status);
  std::string text;
  if (U_SUCCESS(status)) formatted.toString(status).toUTF8String(text);
  return U_SUCCESS(status) ? text : decimal;
}

}  // namespace

std::string fileStyle(std::int64_t bytes, std::string_view localeId) {
  if (bytes == 0) return "Zero KB";
  std::string locale =
      localeId.empty() ? UserLocale::localeId("LC_NUMERIC") : std::string(localeId);
  // The magnitude in unsigned arithmetic: -INT64_MIN does not fit a signed 64-bit integer.
  std::uint64_t magnitude =
      bytes < 0 ? 0 - static_cast<std::uint64_t>(bytes) : static_cast<std::uint64_t>(bytes);
  const Unit& unit = unitFor(magnitude);
  std::string number = roundedDecimal(magnitude, unit);
  if (bytes < 0) number.insert(0, "-");
  return grouped(number, unit.fractionDigits, locale) + " " + unit.name;
}

std::string gigabytesText(double gigabytes) {
  std::array<char, 64> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), gigabytes,
                                     std::chars_format::fixed, 1);
  return std::string(digits.data(), written.ptr) + " GB";
}

}  // namespace bramblet::ByteCount
