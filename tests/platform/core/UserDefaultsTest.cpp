#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Files.h"
#include "platform/core/UserDefaults.h"
#include "support/FileText.h"
#include "support/TempDir.h"

namespace bramblet {
namespace {

using testing::contentOf;
using testing::writePlainly;

namespace fs = std::filesystem;
using testing::TempDir;

TEST(UserDefaultsTest, TypedReadsCoerceLikeThePlatform) {
  const struct {
    DefaultsValue value;
    std::int64_t integer;
    bool boolean;
  } cases[] = {
      {std::monostate{}, 0, false},
      {std::int64_t{42}, 42, true},
      {std::int64_t{0}, 0, false},
      {true, 1, true},
      {false, 0, false},
      {3.9, 3, true},
      {-3.9, -3, true},
      {0.0, 0, false},
      {1e300, std::numeric_limits<std::int64_t>::max(), true},
      {std::numeric_limits<double>::quiet_NaN(), 0, true},
      {std::string("17"), 17, true},
      {std::string(" -5"), -5, true},
      {std::string("2.5"), 2, true},
      {std::string("99999999999999999999"), std::numeric_limits<std::int64_t>::max(), true},
      {std::string("YES"), 0, true},
      {std::string("true"), 0, true},
      {std::string("1"), 1, true},
      {std::string("0"), 0, false},
      {std::string("NO"), 0, false},
      {std::string("seven"), 0, false},
      {Date(5), 0, false},
  };
  for (const auto& c : cases) {
    InMemoryDefaults defaults;
    defaults.set("key", c.value);
    EXPECT_EQ(defaults.integer("key"), c.integer) << c.value.index();
    EXPECT_EQ(defaults.boolean("key"), c.boolean) << c.value.index();
  }
}

TEST(UserDefaultsTest, AbsentKeysFallBackToTheRegisteredValue) {
  InMemoryDefaults defaults;
  defaults.registerDefaults({{"pickupHour", std::int64_t{7}}, {"truckSounds", true}});
  EXPECT_EQ(defaults.integer("pickupHour"), 7);
  EXPECT_TRUE(defaults.boolean("truckSounds"));
  EXPECT_FALSE(defaults.boolean("unknown"));

  defaults.setInteger("pickupHour", 9);
  EXPECT_EQ(defaults.integer("pickupHour"), 9);
  defaults.remove("pickupHour");
  EXPECT_EQ(defaults.integer("pickupHour"), 7);
  EXPECT_FALSE(defaults.values().contains("pickupHour"));

  defaults.setDate("skippedPickup", Date(100.5));
  EXPECT_EQ(defaults.date("skippedPickup"), Date(100.5));
  defaults.setDate("skippedPickup", std::nullopt);
  EXPECT_FALSE(defaults.date("skippedPickup"));
  defaults.setInteger("lastHandledPickup", 5);
  EXPECT_FALSE(defaults.date("lastHandledPickup")) << "a number is not a date";
}

TEST(FileDefaultsTest, EveryChangeIsWrittenAndSurvivesARestartExactly) {
  TempDir dir;
  fs::path file = dir / "Bramblet" / "defaults.json";
  const DefaultsDictionary values = {
      {"int", std::int64_t{-12}},
      {"big", std::numeric_limits<std::int64_t>::max()},
      {"double", 2.0},
      {"fraction", 0.1},
      {"infinite", std::numeric_limits<double>::infinity()},
      {"flag", false},
      {"text", std::string("Grüße \"quoted\"")},
      {"date", Date(787000000.25)},
      {"distant", Date::distantPast()},
  };
  {
    FileDefaults defaults(file);
    for (const auto& [key, value] : values) {
      defaults.set(key, value);
      EXPECT_FALSE(defaults.lastWriteError());
      EXPECT_TRUE(nlohmann::json::parse(contentOf(file)).contains(key)) << "written at once";
    }
    defaults.set("gone", std::int64_t{1});
    defaults.remove("gone");
  }
  FileDefaults reloaded(file);
  for (const auto& [key, value] : values) EXPECT_EQ(reloaded.object(key), value) << key;
  EXPECT_EQ(reloaded.object("gone"), DefaultsValue{});
  EXPECT_TRUE(reloaded.setAsidePath().empty());
  EXPECT_EQ(nlohmann::json::parse(contentOf(file))["date"],
            nlohmann::json({{"$date", 787000000.25}}));
}

TEST(FileDefaultsTest, RegisteredValuesAreNeverWritten) {
  TempDir dir;
  FileDefaults defaults(dir / "defaults.json");
  defaults.registerDefaults({{"itemLimit", std::int64_t{100}}});
  defaults.setBool("servicePaused", true);
  EXPECT_EQ(defaults.integer("itemLimit"), 100);
  EXPECT_FALSE(nlohmann::json::parse(contentOf(dir / "defaults.json")).contains("itemLimit"));
}

TEST(FileDefaultsTest, AnUnreadableFileIsKeptAsideNotOverwritten) {
  const struct {
    const char* what;
    std::string content;
  } cases[] = {
      {"not JSON", "pickupHour = 7"},
      {"not an object", "[1, 2, 3]"},
      {"a number JSON cannot hold", R"({"pickupHour": 1e400})"},
      {"cut off", R"({"pickupHour": 7, "item)"},
      {"nested far deeper than defaults go",
       R"({"pickupHour": 7, "deep": )" + std::string(100000, '[') + std::string(100000, ']') + "}"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    fs::path file = dir / "defaults.json";
    writePlainly(file, c.content);
    FileDefaults defaults(file);
    EXPECT_EQ(defaults.setAsidePath(), dir / "defaults.json.unreadable") << c.what;
    EXPECT_EQ(contentOf(dir / "defaults.json.unreadable"), c.content) << c.what;
    EXPECT_EQ(defaults.integer("pickupHour"), 0) << c.what;
    defaults.setInteger("pickupHour", 8);
    EXPECT_EQ(FileDefaults(file).integer("pickupHour"), 8) << c.what;
  }
}

TEST(FileDefaultsTest, ASecondUnreadableFileDoesNotReplaceTheFirst) {
  TempDir dir;
  fs::path file = dir / "defaults.json";
  writePlainly(file, "first garbage");
  FileDefaults first(file);
  writePlainly(file, "second garbage");
  FileDefaults second(file);
  EXPECT_EQ(second.setAsidePath(), dir / "defaults.json.unreadable-2");
  EXPECT_EQ(contentOf(dir / "defaults.json.unreadable"), "first garbage");
}

TEST(FileDefaultsTest, AFileThatCannotBeKeptAsideIsWrittenOverRatherThanLoseTheNewValue) {
  TempDir dir;
  fs::path file = dir / "defaults.json";
  writePlainly(dir / "defaults.json.unreadable", "kept before");
  for (int number = 2; number <= Files::keepAsideNames; ++number) {
    writePlainly(dir / ("defaults.json.unreadable-" + std::to_string(number)), "kept before");
  }
  writePlainly(file, "garbage");
  FileDefaults defaults(file);
  EXPECT_TRUE(defaults.setAsidePath().empty());
  defaults.setInteger("pickupHour", 8);
  EXPECT_FALSE(defaults.lastWriteError());
  EXPECT_EQ(FileDefaults(file).integer("pickupHour"), 8);
}

TEST(FileDefaultsTest, AFailingSaveIsToldOncePerFileAndReason) {
  TempDir dir;
  writePlainly(dir / "blocked", "a file where the folder should be");
  const fs::path file = dir / "blocked" / "defaults.json";
  std::vector<std::string> told;
  Files::setSaveFailureLog([&](std::string_view line) { told.emplace_back(line); });
  FileDefaults defaults(file);
  defaults.setInteger("pickupHour", 8);
  defaults.setInteger("pickupHour", 9);
  EXPECT_TRUE(defaults.lastWriteError());
  FileDefaults(dir / "defaults.json").setInteger("pickupHour", 8);  // a save that works
  Files::setSaveFailureLog(nullptr);
  const auto reason = std::make_error_code(std::errc::not_a_directory).message();
  EXPECT_EQ(told,
            (std::vector<std::string>{"Bramblet: couldn't save " + file.string() + ": " + reason}));
}

TEST(FileDefaultsTest, AnOversizedFileIsKeptAsideUnread) {
  TempDir dir;
  fs::path file = dir / "defaults.json";
  writePlainly(file, "");
  fs::resize_file(file, 50 * 1024 * 1024);
  FileDefaults defaults(file);
  EXPECT_EQ(defaults.setAsidePath(), dir / "defaults.json.unreadable");
  EXPECT_FALSE(fs::exists(file));
}

TEST(FileDefaultsTest, AnEmptyFileIsAnEmptyStore) {
  TempDir dir;
  fs::path file = dir / "defaults.json";
  writePlainly(file, "\n");
  FileDefaults defaults(file);
  EXPECT_TRUE(defaults.setAsidePath().empty());
  EXPECT_EQ(defaults.object("anything"), DefaultsValue{});
}

TEST(FileDefaultsTest, ValuesOfUnknownKindsReadAbsentAndStayInTheFile) {
  TempDir dir;
  fs::path file = dir / "defaults.json";
  writePlainly(file, R"({"list": [1, 2], "nested": {"a": 1}, "nothing": null,
                         "badDate": {"$date": "soon"}, "huge": 18446744073709551615,
                         "pickupHour": 9})");
  FileDefaults defaults(file);
  EXPECT_TRUE(defaults.setAsidePath().empty());
  EXPECT_EQ(defaults.integer("pickupHour"), 9);
  for (const char* key : {"list", "nested", "nothing", "badDate"}) {
    EXPECT_EQ(defaults.object(key), DefaultsValue{}) << key;
  }
  EXPECT_EQ(defaults.integer("huge"), std::numeric_limits<std::int64_t>::max());
  EXPECT_FALSE(defaults.date("badDate"));

  defaults.setInteger("pickupMinute", 5);
  auto written = nlohmann::json::parse(contentOf(file));
  EXPECT_EQ(written["list"], nlohmann::json({1, 2}));
  EXPECT_EQ(written["badDate"], nlohmann::json({{"$date", "soon"}}));
  defaults.setInteger("list", 3);
  EXPECT_EQ(FileDefaults(file).integer("list"), 3) << "a write replaces the unknown value";
}

TEST(FileDefaultsTest, AFailedWriteKeepsTheValueInMemoryAndSaysSo) {
  TempDir dir;
  writePlainly(dir / "blocked", "");
  FileDefaults defaults(dir / "blocked" / "defaults.json");
  defaults.setInteger("pickupHour", 8);
  EXPECT_TRUE(defaults.lastWriteError());
  EXPECT_EQ(defaults.integer("pickupHour"), 8);
}

TEST(FileDefaultsTest, DefaultPathIsInTheConfigFolder) {
  auto path = FileDefaults::defaultPath();
  ASSERT_TRUE(path);
  EXPECT_EQ(path->filename(), "defaults.json");
  EXPECT_EQ(path->parent_path().filename(), "Bramblet");
}

}  // namespace
}  // namespace bramblet
