#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/FirstSeenStore.h"
#include "engine/StoreJson.h"
#include "platform/core/Files.h"
#include "support/FileText.h"
#include "support/TempDir.h"

namespace bramblet {
namespace {

using testing::contentOf;
using testing::writePlainly;

namespace fs = std::filesystem;
using json = nlohmann::json;
using testing::TempDir;

TEST(FirstSeenStoreTest, FirstDateWinsAndLeaversAreForgotten) {
  TempDir dir;
  auto file = dir / "Bramblet" / "first-seen.json";
  FirstSeenStore store(file);
  EXPECT_TRUE(store.dates().empty());

  store.merge({"file:///a", "file:///b"}, Date(100.5));
  auto dates = store.merge({"file:///b", "file:///c"}, Date(200.25));
  EXPECT_EQ(dates,
            (FirstSeenStore::Dates{{"file:///b", Date(100.5)}, {"file:///c", Date(200.25)}}));

  json document = json::parse(contentOf(file));
  EXPECT_EQ(document, json({{"file:///b", 100.5}, {"file:///c", 200.25}}));
  EXPECT_EQ(contentOf(file).find(' '), std::string::npos) << "compact";

  FirstSeenStore relaunched(file);
  EXPECT_EQ(relaunched.dates(), dates);
  // Back after leaving: a new date.
  relaunched.merge({"file:///a", "file:///b", "file:///c"}, Date(300));
  EXPECT_EQ(relaunched.dates().at("file:///a"), Date(300));
}

TEST(FirstSeenStoreTest, WritesOnlyWhenTheItemsChange) {
  TempDir dir;
  auto file = dir / "first-seen.json";
  FirstSeenStore store(file);
  store.merge({}, Date(1));
  EXPECT_FALSE(fs::exists(file)) << "an empty Trash over no dates changes nothing";
  store.merge({"file:///a"}, Date(1));
  fs::remove(file);
  store.merge({"file:///a"}, Date(2));
  EXPECT_FALSE(fs::exists(file));
  store.merge({}, Date(3));
  EXPECT_EQ(contentOf(file), "{}");
}

TEST(FirstSeenStoreTest, AFailingSaveIsToldOnceWhateverItRepeats) {
  TempDir dir;
  writePlainly(dir / "blocked", "a file where the folder should be");
  const auto file = dir / "blocked" / "first-seen.json";
  std::vector<std::string> told;
  Files::setSaveFailureLog([&](std::string_view line) { told.emplace_back(line); });
  FirstSeenStore store(file);
  store.merge({"file:///a"}, Date(1));
  store.merge({"file:///b"}, Date(2));
  Files::setSaveFailureLog(nullptr);
  const auto reason = std::make_error_code(std::errc::not_a_directory).message();
  EXPECT_EQ(told,
            (std::vector<std::string>{"Bramblet: couldn't save " + file.string() + ": " + reason}));
}

TEST(FirstSeenStoreTest, DecodeWantsAnObjectOfNumbers) {
  EXPECT_EQ(FirstSeenStore::decode(R"({"file:///a":787000000})"),
            (FirstSeenStore::Dates{{"file:///a", Date(787000000)}}));
  for (const char* bad :
       {R"({"file:///a":"787000000"})", R"({"file:///a":null})", R"([["file:///a",1]])",
        R"({"file:///a":1,"file:///b":true})", "1e5", R"({"file:///a":1e999})",
        R"({"file:///a":{"file:///b":1}})", R"({"file:///a":[1]})", R"({"file:///a":1}{})",
        R"({"file:///a":1)", "", "{} 1"}) {
    EXPECT_FALSE(FirstSeenStore::decode(bad).has_value()) << bad;
  }
  // An id given twice keeps its last number, as a parsed document does; any number will do.
  EXPECT_EQ(FirstSeenStore::decode(R"({"file:///a":1,"file:///b":-2,"file:///a":3.5})"),
            (FirstSeenStore::Dates{{"file:///a", Date(3.5)}, {"file:///b", Date(-2)}}));
  EXPECT_EQ(FirstSeenStore::decode("{}"), FirstSeenStore::Dates{});
}

// Ids that sort and escape awkwardly: prefixes of one another, bytes above 0x7f, quotes,
// control characters and bytes that are not UTF-8.
const std::vector<std::pair<std::string, double>> awkwardDates{
    {"file:///b", 1},         {"file:///a%20b", 2.5},    {"file:///a", -3.25},
    {"file:///A", 787000000}, {"file:///\xc3\xa9", 0.1}, {"file:///\"q\"\\", 1e15},
    {"file:///\x01tab\t", 7}, {"file:///\xff\xfe", 8},   {"file:///ab", 123456.789},
};

TEST(FirstSeenStoreTest, TheCompactDatesAnswerAsAMapOfThem) {
  std::vector<FirstSeenDates::Dated> given;
  for (const auto& [id, seconds] : awkwardDates) given.emplace_back(id, Date(seconds));
  given.emplace_back("file:///a", Date(99));  // again: the first date counts
  const FirstSeenDates dates(given);
  EXPECT_EQ(dates.size(), awkwardDates.size());
  for (const auto& [id, seconds] : awkwardDates) {
    ASSERT_NE(dates.find(id), nullptr) << id;
    EXPECT_EQ(*dates.find(id), Date(seconds)) << id;
  }
  for (const char* absent : {"", "file:///", "file:///aa", "file:///c", "\xff"}) {
    EXPECT_EQ(dates.find(absent), nullptr) << absent;
  }
  EXPECT_THROW((void)dates.at("file:///c"), std::out_of_range);
  EXPECT_TRUE(FirstSeenDates().empty());
  EXPECT_EQ(FirstSeenDates().find("file:///a"), nullptr);
  // The same dates in any order are the same; another date or id is not.
  std::reverse(given.begin(), given.end() - 1);
  EXPECT_EQ(FirstSeenDates(given), dates);
  given.front().second = Date(5);
  EXPECT_NE(FirstSeenDates(given), dates);
}

TEST(FirstSeenStoreTest, TheFileIsTheDumpOfOneObjectAndReadsBackTheSame) {
  json document = json::object();
  std::vector<FirstSeenDates::Dated> given;
  for (const auto& [id, seconds] : awkwardDates) {
    document[id] = seconds;
    given.emplace_back(id, Date(seconds));
  }
  const std::string bytes = StoreJson::dump(document);
  EXPECT_EQ(FirstSeenStore::encode(FirstSeenDates(given)), bytes);
  const auto decoded = FirstSeenStore::decode(bytes);
  ASSERT_TRUE(decoded.has_value());
  // Bytes that are not UTF-8 were written replaced; every other id reads back as it was.
  EXPECT_EQ(decoded->size(), awkwardDates.size());
  EXPECT_EQ(decoded->at("file:///\"q\"\\"), Date(1e15));
  EXPECT_EQ(decoded->at("file:///\xc3\xa9"), Date(0.1));
  EXPECT_EQ(FirstSeenStore::encode(*decoded), bytes);
  EXPECT_EQ(FirstSeenStore::encode({}), "{}");
}

TEST(FirstSeenStoreTest, WithoutAFolderDatesStayInMemory) {
  FirstSeenStore store(std::nullopt);
  EXPECT_EQ(store.merge({"file:///a"}, Date(5)).at("file:///a"), Date(5));
  auto url = FirstSeenStore::defaultURL();
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(*url, fs::path(std::getenv("XDG_DATA_HOME")) / "Bramblet" / "first-seen.json");
}

}  // namespace
}  // namespace bramblet
