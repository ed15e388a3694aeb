#include "platform/core/DateText.h"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <map>
#include <memory>
#include <mutex>
#include <tuple>

namespace bramblet::DateText {

namespace {

std::unique_ptr<icu::SimpleDateFormat> makeFormatter(const Calendar& calendar,
                                                     std::string_view skeleton) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale(calendar.localeId().c_str());
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(locale, status));
  if (U_FAILURE(status)) return nullptr;
  icu::UnicodeString pattern = generator->getBestPattern(
      icu::UnicodeString::fromUTF8(icu::StringPiece(skeleton.data(), skeleton.size())), status);
  auto formatter = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
  auto* zone = icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(calendar.timeZoneId()));
  formatter->adoptCalendar(new icu::GregorianCalendar(zone, locale, status));
  if (U_FAILURE(status)) return nullptr;
  return formatter;
}

// A formatter depends only on locale, time zone and template, and building one costs a
// quarter of a millisecond, so each is built once. ICU formatters are not safe to share
// between threads, hence the lock around every use.
class FormatterCache {
 public:
  std::string format(Date date, std::string_view skeleton, const Calendar& calendar) {
    std::lock_guard lock(mutex_);
    auto key = std::make_tuple(calendar.localeId(), calendar.timeZoneId(), std::string(skeleton));
    auto it = formatters_.find(key);
    if (it == formatters_.end()) {
      it = formatters_.emplace(std::move(key), makeFormatter(calendar, skeleton)).first;
    }
    if (!it->second) return {};
    icu::UnicodeString text;
    it->second->format(date.timeIntervalSince1970() * 1000.0, text);
    std::string result;
    text.toUTF8String(result);
    return result;
  }

 private:
  std::mutex mutex_;
  std::map<std::tuple<std::string, std::string, std::string>,
           std::unique_ptr<icu::SimpleDateFormat>>
      formatters_;
};

}  // namespace

std::string format(Date date, std::string_view skeleton, const Calendar& calendar) {
  static FormatterCache cache;
  return cache.format(date, skeleton, calendar);
}

}  // namespace bramblet::DateText
