#include "platform/core/UserLocale.h"

#include <unicode/timezone.h>

#include <memory>

namespace bramblet::UserLocale {

namespace {

std::string withoutCodesetAndModifier(std::string name) {
  auto cut = name.find_first_of(".@");
  if (cut != std::string::npos) name.erase(cut);
  return name;
}

}  // namespace

std::string localeId(std::string_view category, const Files::Environment& environment) {
  for (std::string_view variable :
       {std::string_view("LC_ALL"), category, std::string_view("LANG")}) {
    auto value = environment(variable);
    if (!value || value->empty()) continue;
    std::string name = withoutCodesetAndModifier(*value);
    if (name.empty() || name == "C" || name == "POSIX") break;
    return name;
  }
  return "en_US";
}

std::string timeZoneId() {
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::detectHostTimeZone());
  icu::UnicodeString id;
  if (!zone || *zone == icu::TimeZone::getUnknown()) return "UTC";
  std::string text;
  zone->getID(id).toUTF8String(text);
  return text;
}

}  // namespace bramblet::UserLocale
