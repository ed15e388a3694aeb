#pragma once

#include <string>
#include <string_view>

#include "platform/core/Files.h"

namespace bramblet::UserLocale {

// The user's locale for one category ("LC_TIME", "LC_NUMERIC"), as POSIX looks it up:
// LC_ALL, then the category, then LANG. "de_DE.UTF-8@euro" gives "de_DE"; the C and POSIX
// locales, or nothing set, give "en_US".
std::string localeId(std::string_view category,
                     const Files::Environment& environment = Files::processEnvironment());

// The system's time zone as an Olson id (TZ, else /etc/localtime); "UTC" when unknown.
std::string timeZoneId();

}  // namespace bramblet::UserLocale
