#include "platform/core/DateText.h"

#include <unicode/dtptngen.h>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace bramblet::DateText {

std::string format(Date date, std::string_view skeleton, const Calendar& calendar) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale(calendar.localeId().c_str());
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(locale, status));
  if (U_FAILURE(status)) return {};
  icu::UnicodeString pattern = generator->getBestPattern(
      icu::UnicodeString::fromUTF8(icu::StringPiece(skeleton.data(), skeleton.size())), status);
  icu::SimpleDateFormat formatter(pattern, locale, status);
  auto* zone = icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(calendar.timeZoneId()));
  formatter.adoptCalendar(new icu::GregorianCalendar(zone, locale, status));
  if (U_FAILURE(status)) return {};
  icu::UnicodeString text;
  formatter.format(date.timeIntervalSince1970() * 1000.0, text);
  std::string result;
  text.toUTF8String(result);
  return result;
}

}  // namespace bramblet::DateText
