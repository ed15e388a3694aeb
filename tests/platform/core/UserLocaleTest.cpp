#include <gtest/gtest.h>

#include <map>

#include "platform/core/UserLocale.h"

namespace bramblet {
namespace {

TEST(UserLocaleTest, LocaleFollowsThePosixLookupOrder) {
  const struct {
    std::map<std::string, std::string> variables;
    const char* expected;
  } cases[] = {
      {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_TIME", "fr_FR"}, {"LANG", "en_GB"}}, "de_DE"},
      {{{"LC_TIME", "fr_FR.UTF-8@euro"}, {"LANG", "en_GB"}}, "fr_FR"},
      {{{"LC_ALL", ""}, {"LANG", "en_GB.UTF-8"}}, "en_GB"},
      {{{"LANG", "C.UTF-8"}}, "en_US"},
      {{{"LANG", "POSIX"}}, "en_US"},
      {{}, "en_US"},
  };
  for (const auto& c : cases) {
    auto environment = [&](std::string_view name) -> std::optional<std::string> {
      auto it = c.variables.find(std::string(name));
      if (it == c.variables.end()) return std::nullopt;
      return it->second;
    };
    EXPECT_EQ(UserLocale::localeId("LC_TIME", environment), c.expected);
  }
}

TEST(UserLocaleTest, TimeZoneIsAlwaysAKnownId) { EXPECT_FALSE(UserLocale::timeZoneId().empty()); }

}  // namespace
}  // namespace bramblet
