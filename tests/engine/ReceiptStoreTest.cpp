#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/ReceiptStore.h"
#include "support/FileText.h"
#include "support/TempDir.h"

namespace bramblet {
namespace {

using testing::contentOf;
using testing::writePlainly;

namespace fs = std::filesystem;
using json = nlohmann::json;
using testing::TempDir;

Receipt receiptAt(double date, std::int64_t number = 1) {
  Receipt receipt;
  receipt.id = Uuid::random();
  receipt.number = number;
  receipt.date = Date(date);
  return receipt;
}

Receipt fullReceipt() {
  Receipt receipt;
  receipt.id = *Uuid::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
  receipt.number = 12;
  receipt.date = Date(787000000.25);
  receipt.kind = Receipt::Kind::pickedUp;
  receipt.lines = {{"Video", 2, 5'000'000'000}, {"Documents", 3, 1200}};
  receipt.totalCount = 5;
  receipt.totalBytes = 5'000'001'200;
  receipt.nextPickup = Date(787604800.5);
  return receipt;
}

std::vector<Receipt> listOf(const ReceiptStore& store) { return store.receipts.get(); }

TEST(ReceiptStoreTest, SavedFileHasTheExactKeysAndTypes) {
  TempDir dir;
  auto file = dir / "Bramblet" / "receipts.json";
  ReceiptStore store(file);
  Receipt skipped = receiptAt(786000000, 11);
  skipped.kind = Receipt::Kind::skipped;
  skipped.totalCount = 4;
  store.receipts.set({fullReceipt(), skipped});
  store.save();  // also creates the missing folder

  std::string bytes = contentOf(file);
  EXPECT_EQ(bytes.find_first_of(" \n\t"), std::string::npos) << "compact";
  json document = json::parse(bytes);
  ASSERT_TRUE(document.is_array());
  ASSERT_EQ(document.size(), 2u);

  const json& first = document[0];
  EXPECT_EQ(first.size(), 8u);
  EXPECT_EQ(first["id"], "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
  EXPECT_TRUE(first["number"].is_number_integer());
  EXPECT_EQ(first["number"], 12);
  EXPECT_TRUE(first["date"].is_number_float());
  EXPECT_EQ(first["date"].get<double>(), 787000000.25);
  EXPECT_EQ(first["kind"], "pickedUp");
  ASSERT_TRUE(first["lines"].is_array());
  ASSERT_EQ(first["lines"].size(), 2u);
  const json& line = first["lines"][0];
  EXPECT_EQ(line.size(), 3u);
  EXPECT_EQ(line["group"], "Video");
  EXPECT_TRUE(line["count"].is_number_integer());
  EXPECT_EQ(line["count"], 2);
  EXPECT_TRUE(line["bytes"].is_number_integer());
  EXPECT_EQ(line["bytes"].get<std::int64_t>(), 5'000'000'000);
  EXPECT_EQ(first["lines"][1]["group"], "Documents");
  EXPECT_TRUE(first["totalCount"].is_number_integer());
  EXPECT_EQ(first["totalCount"], 5);
  EXPECT_TRUE(first["totalBytes"].is_number_integer());
  EXPECT_EQ(first["totalBytes"].get<std::int64_t>(), 5'000'001'200);
  EXPECT_TRUE(first["nextPickup"].is_number_float());
  EXPECT_EQ(first["nextPickup"].get<double>(), 787604800.5);

  const json& second = document[1];
  EXPECT_EQ(second["kind"], "skipped");
  EXPECT_TRUE(second["lines"].is_array());
  EXPECT_TRUE(second["lines"].empty());
  EXPECT_FALSE(second.contains("nextPickup"));

  ReceiptStore reloaded(file);
  EXPECT_EQ(listOf(reloaded), listOf(store));
}

TEST(ReceiptStoreTest, ReadsAFileWrittenByTheOriginalEncoder) {
  // Keys in another order, whole-number dates without a fraction, lower-case id, a null
  // next pickup and an unknown key: all read.
  TempDir dir;
  writePlainly(dir / "receipts.json",
               R"([{"totalBytes":0,"lines":[],"kind":"skipped","extra":true,"number":2,)"
               R"("date":787000000,"totalCount":0,"nextPickup":null,)"
               R"("id":"e621e1f8-c36c-495a-93fc-0c247a3e6e5f"}])");
  ReceiptStore store(dir / "receipts.json");
  ASSERT_EQ(listOf(store).size(), 1u);
  Receipt receipt = listOf(store)[0];
  EXPECT_EQ(receipt.id.text(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
  EXPECT_EQ(receipt.kind, Receipt::Kind::skipped);
  EXPECT_EQ(receipt.date, Date(787000000));
  EXPECT_EQ(receipt.number, 2);
  EXPECT_FALSE(receipt.nextPickup.has_value());
}

TEST(ReceiptStoreTest, RejectsTheWholeFileForOneBadValue) {
  json good = json::parse(ReceiptStore::encode({fullReceipt()}))[0];
  ASSERT_TRUE(ReceiptStore::decode(json::array({good}).dump()).has_value());

  const struct {
    const char* name;
    std::function<void(json&)> spoil;
  } cases[] = {
      {"no id", [](json& r) { r.erase("id"); }},
      {"no number", [](json& r) { r.erase("number"); }},
      {"no date", [](json& r) { r.erase("date"); }},
      {"no kind", [](json& r) { r.erase("kind"); }},
      {"no lines", [](json& r) { r.erase("lines"); }},
      {"no totalCount", [](json& r) { r.erase("totalCount"); }},
      {"no totalBytes", [](json& r) { r.erase("totalBytes"); }},
      {"id not a uuid", [](json& r) { r["id"] = "E621E1F8"; }},
      {"id a number", [](json& r) { r["id"] = 7; }},
      {"number with a fraction", [](json& r) { r["number"] = 3.5; }},
      {"number a string", [](json& r) { r["number"] = "3"; }},
      {"number a bool", [](json& r) { r["number"] = true; }},
      {"date a string", [](json& r) { r["date"] = "2026-01-01"; }},
      {"unknown kind", [](json& r) { r["kind"] = "recycled"; }},
      {"lines an object", [](json& r) { r["lines"] = json::object(); }},
      {"line without bytes", [](json& r) { r["lines"][0].erase("bytes"); }},
      {"line group a number", [](json& r) { r["lines"][0]["group"] = 1; }},
      {"totalBytes beyond 64 bits", [](json& r) { r["totalBytes"] = 18446744073709551615u; }},
      {"nextPickup a string", [](json& r) { r["nextPickup"] = "soon"; }},
      {"receipt not an object", [](json& r) { r = json::array(); }},
  };
  for (const auto& c : cases) {
    json spoiled = good;
    c.spoil(spoiled);
    json file = json::array({good, spoiled});
    EXPECT_FALSE(ReceiptStore::decode(file.dump()).has_value()) << c.name;
  }
  EXPECT_FALSE(ReceiptStore::decode(good.dump()).has_value()) << "an object where an array belongs";
}

TEST(ReceiptStoreTest, UnknownKeysAreIgnoredUnlessTheyNestBeyondReason) {
  json receipt = json::parse(ReceiptStore::encode({fullReceipt()}))[0];
  auto nested = [](int depth) {
    json value = 1;
    for (int i = 0; i < depth; ++i) value = json::array({value});
    return value;
  };
  receipt["note"] = nested(20);
  EXPECT_TRUE(ReceiptStore::decode(json::array({receipt}).dump()).has_value());
  receipt["note"] = nested(100);
  EXPECT_FALSE(ReceiptStore::decode(json::array({receipt}).dump()).has_value());
}

TEST(ReceiptStoreTest, KeepsTheFileOrderUntilSorted) {
  TempDir dir;
  auto file = dir / "receipts.json";
  Receipt oldest = receiptAt(100, 1), tieA = receiptAt(200, 2), tieB = receiptAt(200, 3),
          newest = receiptAt(300, 4);
  writePlainly(file, ReceiptStore::encode({oldest, tieA, tieB, newest}));

  ReceiptStore store(file);
  EXPECT_EQ(listOf(store), (std::vector<Receipt>{oldest, tieA, tieB, newest}));
  store.sortNewestFirst();
  EXPECT_EQ(listOf(store), (std::vector<Receipt>{newest, tieA, tieB, oldest}));
  store.sortNewestFirst();
  EXPECT_EQ(listOf(store), (std::vector<Receipt>{newest, tieA, tieB, oldest}));
}

TEST(ReceiptStoreTest, PruneKeepsTheEightyFourDayBound) {
  Date now(800000000);
  double bound = now.timeIntervalSinceReferenceDate() - 84 * 86400.0;
  Receipt fresh = receiptAt(now.timeIntervalSinceReferenceDate()), atBound = receiptAt(bound),
          justOlder = receiptAt(bound - 0.001), ancient = receiptAt(1);
  ReceiptStore store(std::nullopt);
  store.receipts.set({fresh, justOlder, atBound, ancient});
  int notices = 0;
  auto subscription = store.receipts.subscribe([&notices](const auto&) { ++notices; });

  store.prune(now);
  EXPECT_EQ(listOf(store), (std::vector<Receipt>{fresh, atBound}));
  EXPECT_EQ(notices, 1);
}

TEST(ReceiptStoreTest, NextNumberFollowsTheHighest) {
  ReceiptStore store(std::nullopt);
  EXPECT_EQ(store.nextNumber(), 1);
  store.receipts.set({receiptAt(1, 3), receiptAt(2, 7), receiptAt(3, 5)});
  EXPECT_EQ(store.nextNumber(), 8);
  constexpr auto top = std::numeric_limits<std::int64_t>::max();
  store.receipts.set({receiptAt(1, top), receiptAt(2, 5)});
  EXPECT_EQ(store.nextNumber(), top) << "a hand-edited number at the top never overflows";
}

TEST(ReceiptStoreTest, WithoutAFolderNothingIsReadOrWritten) {
  ReceiptStore store(std::nullopt);
  EXPECT_TRUE(listOf(store).empty());
  store.receipts.set({fullReceipt()});
  store.save();
  EXPECT_FALSE(store.url().has_value());
}

TEST(ReceiptStoreTest, DefaultLocationIsInTheApplicationsFolder) {
  auto url = ReceiptStore::defaultURL();
  ASSERT_TRUE(url.has_value());
  EXPECT_EQ(url->filename(), "receipts.json");
  EXPECT_EQ(url->parent_path().filename(), "Bramblet");
}

}  // namespace
}  // namespace bramblet
