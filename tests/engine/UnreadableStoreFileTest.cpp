// Both engine files: whatever is on disk, loading never fails, and a file that cannot be read
// is kept aside rather than written over.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <random>

#include "engine/FirstSeenStore.h"
#include "engine/ReceiptStore.h"
#include "platform/core/Files.h"
#include "support/FileText.h"
#include "support/TempDir.h"

namespace bramblet {
namespace {

using testing::contentOf;
using testing::writePlainly;

namespace fs = std::filesystem;
using testing::TempDir;

// Random bytes, then a sparse tail up to `size`: large without costing the disk.
void writeGarbage(const fs::path& file, std::uintmax_t size) {
  std::mt19937 random(7);
  std::string head(4096, '\0');
  for (char& c : head) c = static_cast<char>(random());
  writePlainly(file, head);
  fs::resize_file(file, size);
}

enum class Store { firstSeen, receipts };

// Loads the store at `file`, reports whether it came up empty, then changes it and saves.
struct Outcome {
  bool loadedEmpty;
  std::optional<fs::path> keptAside;
};

Outcome loadChangeAndSave(Store store, const fs::path& file) {
  if (store == Store::firstSeen) {
    FirstSeenStore dates(file);
    bool empty = dates.dates().empty();
    dates.merge({"file:///new"}, Date(42));
    return {empty, dates.keptAside()};
  }
  ReceiptStore receipts(file);
  bool empty = receipts.receipts.get().empty();
  Receipt receipt;
  receipt.id = Uuid::random();
  receipt.number = 1;
  receipts.receipts.set({receipt});
  receipts.save();
  return {empty, receipts.keptAside()};
}

bool holdsTheNewData(Store store, const fs::path& file) {
  if (store == Store::firstSeen) {
    return FirstSeenStore(file).dates() == FirstSeenStore::Dates{{"file:///new", Date(42)}};
  }
  return ReceiptStore(file).receipts.get().size() == 1;
}

const char* fileName(Store store) {
  return store == Store::firstSeen ? "first-seen.json" : "receipts.json";
}

const std::string receiptWithStringDate =
    R"([{"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","number":1,"date":"yesterday",)"
    R"("kind":"pickedUp","lines":[],"totalCount":0,"totalBytes":0}])";
const std::string receiptWithoutTotalBytes =
    R"([{"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","number":1,"date":1.5,)"
    R"("kind":"pickedUp","lines":[],"totalCount":0}])";

TEST(UnreadableStoreFileTest, BadFilesLoadEmptyAndAreKeptAsideAtTheFirstSave) {
  const struct {
    const char* name;
    Store store;
    std::string content;
  } cases[] = {
      {"not JSON", Store::firstSeen, "{\"file:///a\": 12"},
      {"not JSON", Store::receipts, "[{\"id\":"},
      {"an array where an object belongs", Store::firstSeen, R"([{"file:///a":1}])"},
      {"an object where an array belongs", Store::receipts, R"({"receipts":[]})"},
      {"a date that is a string", Store::firstSeen, R"({"file:///a":"2026-12-18"})"},
      {"a date that is a string", Store::receipts, receiptWithStringDate},
      {"a receipt without totalBytes", Store::receipts, receiptWithoutTotalBytes},
      {"brackets only", Store::firstSeen, std::string(4 * 1024 * 1024, '[')},
      {"brackets only", Store::receipts, std::string(4 * 1024 * 1024, '[')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in " + fileName(c.store));
    TempDir dir;
    auto file = dir / fileName(c.store);
    writePlainly(file, c.content);

    Outcome outcome = loadChangeAndSave(c.store, file);
    EXPECT_TRUE(outcome.loadedEmpty);
    fs::path aside = file.string() + ".unreadable";
    EXPECT_EQ(outcome.keptAside, aside);
    EXPECT_EQ(contentOf(aside), c.content);
    EXPECT_TRUE(holdsTheNewData(c.store, file));
  }
}

TEST(UnreadableStoreFileTest, HugeGarbageIsRefusedUnreadAndKept) {
  for (Store store : {Store::firstSeen, Store::receipts}) {
    SCOPED_TRACE(fileName(store));
    TempDir dir;
    auto file = dir / fileName(store);
    writeGarbage(file, 50 * 1024 * 1024);

    Outcome outcome = loadChangeAndSave(store, file);
    EXPECT_TRUE(outcome.loadedEmpty);
    ASSERT_TRUE(outcome.keptAside.has_value());
    EXPECT_EQ(fs::file_size(*outcome.keptAside), 50u * 1024 * 1024);
    EXPECT_TRUE(holdsTheNewData(store, file));
  }
}

TEST(UnreadableStoreFileTest, AFolderInThePlaceOfTheFileIsMovedAside) {
  for (Store store : {Store::firstSeen, Store::receipts}) {
    SCOPED_TRACE(fileName(store));
    TempDir dir;
    auto file = dir / fileName(store);
    fs::create_directory(file);
    writePlainly(file / "inside", "kept");

    Outcome outcome = loadChangeAndSave(store, file);
    EXPECT_TRUE(outcome.loadedEmpty);
    ASSERT_TRUE(outcome.keptAside.has_value());
    EXPECT_EQ(contentOf(*outcome.keptAside / "inside"), "kept");
    EXPECT_TRUE(holdsTheNewData(store, file));
  }
}

TEST(UnreadableStoreFileTest, EmptyOrMissingFilesHoldNothingToKeep) {
  for (Store store : {Store::firstSeen, Store::receipts}) {
    for (bool present : {false, true}) {
      SCOPED_TRACE(std::string(fileName(store)) + (present ? " empty" : " missing"));
      TempDir dir;
      auto file = dir / fileName(store);
      if (present) writePlainly(file, "");

      Outcome outcome = loadChangeAndSave(store, file);
      EXPECT_TRUE(outcome.loadedEmpty);
      EXPECT_FALSE(outcome.keptAside.has_value());
      EXPECT_FALSE(fs::exists(file.string() + ".unreadable"));
      EXPECT_TRUE(holdsTheNewData(store, file));
    }
  }
}

TEST(UnreadableStoreFileTest, AnUnreadableFileRemovedBeforeTheSaveIsNotReportedKept) {
  TempDir dir;
  auto file = dir / "receipts.json";
  writePlainly(file, "garbage");
  ReceiptStore store(file);
  fs::remove(file);
  store.save();
  EXPECT_FALSE(store.keptAside().has_value());
  EXPECT_FALSE(fs::exists(file.string() + ".unreadable"));
  EXPECT_TRUE(fs::exists(file));
}

TEST(UnreadableStoreFileTest, EachUnreadableFileIsKeptUnderANameOfItsOwn) {
  for (Store store : {Store::firstSeen, Store::receipts}) {
    SCOPED_TRACE(fileName(store));
    TempDir dir;
    auto file = dir / fileName(store);
    const fs::path first = file.string() + ".unreadable";
    const fs::path second = file.string() + ".unreadable-2";
    writePlainly(file, "first garbage");
    EXPECT_EQ(loadChangeAndSave(store, file).keptAside, first);
    writePlainly(file, "second garbage");
    EXPECT_EQ(loadChangeAndSave(store, file).keptAside, second);
    EXPECT_EQ(contentOf(first), "first garbage");
    EXPECT_EQ(contentOf(second), "second garbage");
    EXPECT_TRUE(holdsTheNewData(store, file));
  }
}

TEST(UnreadableStoreFileTest, ANameTakenByAnythingIsPassedOverAndTheSaveGoesThrough) {
  const struct {
    const char* what;
    void (*make)(const fs::path& at);
  } obstacles[] = {
      {"a folder", [](const fs::path& at) { fs::create_directory(at); }},
      {"a pipe", [](const fs::path& at) { mkfifo(at.c_str(), 0600); }},
      {"a dangling link",
       [](const fs::path& at) { fs::create_symlink(at.string() + ".gone", at); }},
  };
  for (Store store : {Store::firstSeen, Store::receipts}) {
    for (const auto& obstacle : obstacles) {
      SCOPED_TRACE(std::string(fileName(store)) + " with " + obstacle.what + " in the way");
      TempDir dir;
      auto file = dir / fileName(store);
      const fs::path taken = file.string() + ".unreadable";
      obstacle.make(taken);
      const auto type = fs::symlink_status(taken).type();
      writePlainly(file, "garbage");

      EXPECT_EQ(loadChangeAndSave(store, file).keptAside, file.string() + ".unreadable-2");
      EXPECT_EQ(contentOf(file.string() + ".unreadable-2"), "garbage");
      EXPECT_EQ(fs::symlink_status(taken).type(), type);
      EXPECT_TRUE(holdsTheNewData(store, file));
    }
  }
}

TEST(UnreadableStoreFileTest, AFileThatCannotBeKeptAsideIsWrittenOverRatherThanLoseTheNewData) {
  for (Store store : {Store::firstSeen, Store::receipts}) {
    SCOPED_TRACE(fileName(store));
    TempDir dir;
    auto file = dir / fileName(store);
    writePlainly(file.string() + ".unreadable", "kept before");
    for (int number = 2; number <= Files::keepAsideNames; ++number) {
      writePlainly(file.string() + ".unreadable-" + std::to_string(number), "kept before");
    }
    writePlainly(file, "garbage");
    EXPECT_EQ(loadChangeAndSave(store, file).keptAside, std::nullopt);
    EXPECT_TRUE(holdsTheNewData(store, file));
    EXPECT_EQ(contentOf(file.string() + ".unreadable"), "kept before");
  }
}

}  // namespace
}  // namespace bramblet
