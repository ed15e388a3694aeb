#include <gtest/gtest.h>

#include <set>

#include "engine/PileKind.h"
#include "engine/TrashItem.h"
#include "platform/core/UniformTypes.h"

namespace bramblet {
namespace {

TEST(PileKindTest, ClassifiesByTheFirstRuleThatMatches) {
  // The built-in table alone, so the answers do not depend on the machine's MIME database.
  const UniformTypes types({});
  const struct {
    const char* name;
    bool isFolder;
    PileKind expected;
  } cases[] = {
      {"Screenshot 2024-05-01.png", true, PileKind::cardboard},  // folder wins over everything
      {"Photos", true, PileKind::cardboard},
      {"Screenshot 2024-05-01.png", false, PileKind::screenshot},
      {"Screen Shot 2019-01-01 at 9.41.02.jpg", false, PileKind::screenshot},
      {"Screenshot", false, PileKind::screenshot},            // wins over "no extension" too
      {"screenshot 2024-05-01.png", false, PileKind::photo},  // case-sensitive
      {"My Screenshot.png", false, PileKind::photo},          // only at the start
      {"README", false, PileKind::crumpledPaper},
      {"draft.", false, PileKind::crumpledPaper},
      {".profile", false, PileKind::crumpledPaper},
      {"thing.qqqzzz", false, PileKind::takeoutBox},
      {"Installer.DMG", false, PileKind::installerBox},
      {"Thing.pkg", false, PileKind::installerBox},
      {"Notes.MD", false, PileKind::document},
      {"backup.tar.gz", false, PileKind::zipArchive},
      {"bundle.zip", false, PileKind::zipArchive},
      {"song.mp3", false, PileKind::music},
      {"clip.mov", false, PileKind::movie},
      {"clip.MP4", false, PileKind::movie},
      {"holiday.JPG", false, PileKind::photo},
      {"table.csv", false, PileKind::spreadsheet},  // comma-separated text is still a sheet
      {"budget.xlsx", false, PileKind::spreadsheet},
      {"letter.docx", false, PileKind::document},
      {"paper.pdf", false, PileKind::document},
      {"slides.pptx", false, PileKind::document},
      {"notes.txt", false, PileKind::document},
      {"report.rtf", false, PileKind::document},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(classify(c.name, c.isFolder, types), c.expected) << c.name;
  }
}

TEST(PileKindTest, ClassifiesWithTheDesktopsTypesByDefault) {
  EXPECT_EQ(classify("notes.txt", false), PileKind::document);
  EXPECT_EQ(classify("Downloads", true), PileKind::cardboard);
}

TEST(PileKindTest, RawValuesImageNamesAndGroups) {
  const struct {
    PileKind kind;
    const char* raw;
    const char* image;
    PileKindGroup group;
  } cases[] = {
      {PileKind::appleCore, "appleCore", "PileAppleCore", PileKindGroup::other},
      {PileKind::document, "document", "PileDocument", PileKindGroup::docs},
      {PileKind::installerBox, "installerBox", "PileInstallerBox", PileKindGroup::apps},
      {PileKind::movie, "movie", "PileMovie", PileKindGroup::video},
      {PileKind::music, "music", "PileMusic", PileKindGroup::other},
      {PileKind::screenshot, "screenshot", "PileScreenshot", PileKindGroup::images},
      {PileKind::spreadsheet, "spreadsheet", "PileSpreadsheet", PileKindGroup::docs},
      {PileKind::zipArchive, "zipArchive", "PileZipArchive", PileKindGroup::other},
      {PileKind::photoPocket, "photoPocket", "PilePhotoPocket", PileKindGroup::images},
      {PileKind::photoCat, "photoCat", "PilePhotoCat", PileKindGroup::images},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rawValue(c.kind), c.raw);
    EXPECT_EQ(imageName(c.kind), c.image);
    EXPECT_EQ(group(c.kind), c.group) << c.raw;
  }
}

TEST(PileKindTest, EveryCaseRoundTripsThroughItsRawValueInDeclarationOrder) {
  ASSERT_EQ(allPileKinds.size(), 19u);
  for (std::size_t i = 0; i < allPileKinds.size(); ++i) {
    EXPECT_EQ(static_cast<std::size_t>(allPileKinds[i]), i);
    EXPECT_EQ(fromRawValue<PileKind>(rawValue(allPileKinds[i])), allPileKinds[i]);
  }
  EXPECT_EQ(fromRawValue<PileKind>("AppleCore"), std::nullopt);
  EXPECT_EQ(fromRawValue<PileKind>(""), std::nullopt);
}

TEST(PileKindGroupTest, RawValuesAndReceiptLabels) {
  const struct {
    PileKindGroup group;
    const char* raw;
    std::optional<std::string_view> label;
  } cases[] = {
      {PileKindGroup::all, "All", std::nullopt},   {PileKindGroup::docs, "Docs", "Documents"},
      {PileKindGroup::images, "Images", "Images"}, {PileKindGroup::video, "Video", "Video"},
      {PileKindGroup::apps, "Apps", "Apps"},       {PileKindGroup::other, "Other", "Other"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rawValue(c.group), c.raw);
    EXPECT_EQ(fromRawValue<PileKindGroup>(c.raw), c.group);
    EXPECT_EQ(receiptLabel(c.group), c.label) << c.raw;
  }
  EXPECT_EQ(fromRawValue<PileKindGroup>("Documents"), std::nullopt);
}

TEST(TrashItemTest, EqualityAndHashCoverEveryField) {
  const TrashItem base{.id = "file:///t/a.txt",
                       .name = "a.txt",
                       .bytes = 12,
                       .kind = PileKind::document,
                       .kindLabel = "Plain Text",
                       .firstSeen = Date(100),
                       .origin = std::nullopt};
  auto changed = [&](auto change) {
    TrashItem item = base;
    change(item);
    return item;
  };
  const TrashItem variants[] = {
      changed([](TrashItem& i) { i.id = "file:///t/b.txt"; }),
      changed([](TrashItem& i) { i.name = "b.txt"; }),
      changed([](TrashItem& i) { i.bytes = std::nullopt; }),
      changed([](TrashItem& i) { i.kind = PileKind::photo; }),
      changed([](TrashItem& i) { i.kindLabel = ""; }),
      changed([](TrashItem& i) { i.firstSeen = Date::distantPast(); }),
      changed([](TrashItem& i) { i.origin = "/home"; }),
  };
  std::set<std::size_t> hashes{std::hash<TrashItem>{}(base)};
  for (const auto& variant : variants) {
    EXPECT_NE(variant, base);
    hashes.insert(std::hash<TrashItem>{}(variant));
  }
  EXPECT_EQ(hashes.size(), std::size(variants) + 1);
  EXPECT_EQ(std::hash<TrashItem>{}(TrashItem(base)), std::hash<TrashItem>{}(base));
  EXPECT_EQ(TrashItem{}.firstSeen, Date::distantPast());
}

}  // namespace
}  // namespace bramblet
