#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/NameCollator.h"

namespace bramblet {
namespace {

std::string sortKey(const NameCollator& collator, std::string_view name) {
  std::string key;
  collator.appendSortKey(name, key);
  return key;
}

std::vector<std::string> sortedByKey(const NameCollator& collator, std::vector<std::string> names) {
  std::stable_sort(names.begin(), names.end(), [&](const std::string& a, const std::string& b) {
    return sortKey(collator, a) < sortKey(collator, b);
  });
  return names;
}

// Sets LC_ALL for one scope, as a user's session would.
class LocaleVariable {
 public:
  explicit LocaleVariable(const char* value) {
    if (const char* old = std::getenv("LC_ALL")) old_ = old;
    setenv("LC_ALL", value, 1);
  }
  ~LocaleVariable() {
    if (old_) {
      setenv("LC_ALL", old_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
  }

 private:
  std::optional<std::string> old_;
};

TEST(NameCollatorTest, OrdersNamesByNumberAccentAndLetterButNotCase) {
  const std::vector<std::string> names = {"File 10", "Zebra",  "Äpfel", "file 2",  "Apfel",
                                          "apple",   "File 1", "zoo",   "Ångström"};
  const struct {
    const char* locale;
    std::vector<std::string> order;
  } cases[] = {
      // German reads Ä as a marked A; Swedish puts Å and Ä after Z.
      {"de_DE",
       {"Ångström", "Apfel", "Äpfel", "apple", "File 1", "file 2", "File 10", "Zebra", "zoo"}},
      {"sv_SE",
       {"Apfel", "apple", "File 1", "file 2", "File 10", "Zebra", "zoo", "Ångström", "Äpfel"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    const NameCollator collator(c.locale);
    EXPECT_EQ(sortedByKey(collator, names), c.order);
    EXPECT_LT(collator.compare("File 2", "File 10"), 0);
    EXPECT_EQ(collator.compare("README", "readme"), 0);
  }
}

TEST(NameCollatorTest, TheCLocaleSortsCapitalsAmongSmallLetters) {
  for (const char* locale : {"C", "POSIX", "C.UTF-8"}) {
    SCOPED_TRACE(locale);
    const LocaleVariable variable(locale);
    const NameCollator collator;
    EXPECT_EQ(sortedByKey(collator, {"banana", "Zebra", "apple", "Cherry"}),
              (std::vector<std::string>{"apple", "banana", "Cherry", "Zebra"}));
  }
}

TEST(NameCollatorTest, NamesThatAreNotUtf8StillSortAndEqualCaseKeepsTheKeysEqual) {
  const NameCollator collator("en_US");
  const std::string broken = "caf\xe9 menu";  // Latin-1 é
  EXPECT_EQ(sortedByKey(collator, {"zebra", broken, "apple"}),
            (std::vector<std::string>{"apple", broken, "zebra"}));
  EXPECT_EQ(sortKey(collator, "Photo 3"), sortKey(collator, "photo 3"));
  EXPECT_LT(sortKey(collator, ""), sortKey(collator, "a"));
}

// Keys packed one after another in a buffer are each the name's own key, a long one too
// (it does not fit the first try).
TEST(NameCollatorTest, KeysAppendedToOneBufferAreEachNamesOwnKey) {
  const NameCollator collator("en_US");
  const std::vector<std::string> names = {"b", std::string(300, 'x') + " 12", "", "Élan 7"};
  std::string keys;
  std::vector<std::size_t> ends;
  for (const std::string& name : names) {
    collator.appendSortKey(name, keys);
    ends.push_back(keys.size());
  }
  std::size_t begin = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(keys.substr(begin, ends[i] - begin), sortKey(collator, names[i])) << i;
    begin = ends[i];
  }
  EXPECT_GT(sortKey(collator, names[1]).size(), 64u);
}

}  // namespace
}  // namespace bramblet
