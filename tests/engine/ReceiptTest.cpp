#include <gtest/gtest.h>

#include "engine/Receipt.h"

namespace bramblet {
namespace {

TrashItem itemOf(PileKind kind, std::optional<std::int64_t> bytes) {
  static int serial = 0;
  return {.id = "file:///trash/" + std::to_string(++serial), .bytes = bytes, .kind = kind};
}

using Lines = std::vector<Receipt::Line>;

TEST(ReceiptTest, LinesGroupItemsLargestFirst) {
  const struct {
    const char* name;
    std::vector<TrashItem> items;
    Lines expected;
  } cases[] = {
      {"nothing", {}, {}},
      {"all image kinds share one line",
       {itemOf(PileKind::photo, 10), itemOf(PileKind::screenshot, 20),
        itemOf(PileKind::photoPocket, 30), itemOf(PileKind::photoCat, 40)},
       {{"Images", 4, 100}}},
      {"music, archives and takeout boxes are other",
       {itemOf(PileKind::music, 1), itemOf(PileKind::zipArchive, 2),
        itemOf(PileKind::takeoutBox, 3)},
       {{"Other", 3, 6}}},
      {"missing sizes count but add nothing",
       {itemOf(PileKind::document, std::nullopt), itemOf(PileKind::spreadsheet, std::nullopt)},
       {{"Documents", 2, 0}}},
      {"largest bytes first",
       {itemOf(PileKind::document, 5), itemOf(PileKind::movie, 5'000'000'000),
        itemOf(PileKind::installerBox, 700), itemOf(PileKind::cardboard, std::nullopt)},
       {{"Video", 1, 5'000'000'000}, {"Apps", 1, 700}, {"Documents", 1, 5}, {"Other", 1, 0}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Receipt::linesFor(c.items), c.expected) << c.name;
}

TEST(ReceiptTest, KindRawValuesRoundTrip) {
  for (auto kind : {Receipt::Kind::pickedUp, Receipt::Kind::skipped}) {
    EXPECT_EQ(fromRawValue<Receipt::Kind>(rawValue(kind)), kind);
  }
  EXPECT_EQ(rawValue(Receipt::Kind::pickedUp), "pickedUp");
  EXPECT_FALSE(fromRawValue<Receipt::Kind>("PickedUp").has_value());
}

}  // namespace
}  // namespace bramblet
