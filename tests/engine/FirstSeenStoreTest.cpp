#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/FirstSeenStore.h"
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
        R"({"file:///a":1,"file:///b":true})", "1e5", R"({"file:///a":1e999})"}) {
    EXPECT_FALSE(FirstSeenStore::decode(bad).has_value()) << bad;
  }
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
