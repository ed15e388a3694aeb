#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/UniformTypes.h"
#include "support/FileText.h"
#include "support/TempDir.h"

namespace bramblet {
namespace {

using testing::writePlainly;

namespace fs = std::filesystem;
using F = TypeFamily;
using testing::TempDir;

const F allFamilies[] = {F::data,  F::archive,     F::movie, F::video, F::audio,
                         F::image, F::spreadsheet, F::text,  F::pdf,   F::presentation};

// The families a type conforms to, as "data+text".
std::string familiesOf(const UniformType& type) {
  static const char* names[] = {"data",  "archive",     "movie", "video", "audio",
                                "image", "spreadsheet", "text",  "pdf",   "presentation"};
  std::string text;
  for (auto family : allFamilies) {
    if (!type.conformsTo(family)) continue;
    if (!text.empty()) text += "+";
    text += names[static_cast<int>(family)];
  }
  return text;
}

TEST(UniformTypesTest, BuiltInTableTypesEverydayExtensions) {
  // No MIME folders: only the table (and the plain-data fallback) answers.
  UniformTypes types({});
  const struct {
    const char* extension;
    const char* families;
  } cases[] = {
      {"zip", "data+archive"},
      {"gz", "data+archive"},
      {"7z", "data+archive"},
      {"mov", "data+movie+video"},
      {"mp4", "data+movie+video"},
      {"mp3", "data+audio"},
      {"flac", "data+audio"},
      {"png", "data+image"},
      {"heic", "data+image"},
      {"webp", "data+image"},
      {"cr2", "data+image"},
      {"xlsx", "data+spreadsheet"},  // a zip inside, but never an archive
      {"ods", "data+spreadsheet"},
      {"csv", "data+text"},
      {"pptx", "data+presentation"},
      {"key", "data+presentation"},
      {"pdf", "data+pdf"},
      {"md", "data+text"},
      {"cpp", "data+text"},
      {"odt", "data+text"},
      {"docx", "data"},
      {"dmg", "data"},
      {"pkg", "data"},
      {"DMG", "data"},
      {"MD", "data+text"},
      {"Mp3", "data+audio"},
      {"qqqzz", "data"},
  };
  for (const auto& c : cases) {
    auto type = types.typeForExtension(c.extension);
    ASSERT_TRUE(type) << c.extension;
    EXPECT_EQ(familiesOf(*type), c.families) << c.extension;
  }
  EXPECT_FALSE(types.typeForExtension(""));
}

TEST(UniformTypesTest, UnknownExtensionsAskTheMimeGlobsOnceAndLazily) {
  TempDir first, second;
  UniformTypes types({first.path(), second.path()});
  EXPECT_TRUE(types.typeForExtension("png")) << "the table answers without the globs";

  writePlainly(first / "globs2",
               "# comment\n"
               "50:video/x-flick:*.flick\n"
               "50:application/x-bundle:*.bndl\n"
               "50:application/x-office-thing:*.sheetx\n"
               "50:audio/x-upper:*.UPR:cs\n"
               "50:application/x-tarred:*.tar.wow\n"
               "40:text/x-loser:*.flick\n"
               "garbage line\n");
  writePlainly(first / "generic-icons",
               "application/x-bundle:package-x-generic\n"
               "application/x-office-thing:x-office-spreadsheet\n");
  writePlainly(second / "globs2", "90:image/x-second:*.flick\n50:image/x-late:*.late\n");

  const struct {
    const char* extension;
    const char* identifier;
    const char* families;
  } cases[] = {
      {"flick", "video/x-flick", "data+movie+video"},  // the first folder wins
      {"FLICK", "video/x-flick", "data+movie+video"},
      {"bndl", "application/x-bundle", "data+archive"},
      {"sheetx", "application/x-office-thing", "data+spreadsheet"},
      {"late", "image/x-late", "data+image"},
      {"upr", "application/x-extension-upr", "data"},  // case-sensitive glob
      {"wow", "application/x-extension-wow", "data"},  // only single extensions count
  };
  for (const auto& c : cases) {
    auto type = types.typeForExtension(c.extension);
    ASSERT_TRUE(type) << c.extension;
    EXPECT_EQ(type->identifier(), c.identifier) << c.extension;
    EXPECT_EQ(familiesOf(*type), c.families) << c.extension;
  }

  writePlainly(first / "globs2", "50:image/x-new:*.newer\n");
  EXPECT_EQ(types.typeForExtension("newer")->identifier(), "application/x-extension-newer")
      << "read once";
}

TEST(UniformTypesTest, SystemDatabaseTypesWhatTheTableLacks) {
  if (!fs::exists("/usr/share/mime/globs2")) GTEST_SKIP() << "no shared-mime-info here";
  auto type = UniformTypes::system().typeForExtension("mka");  // Matroska audio
  ASSERT_TRUE(type);
  EXPECT_TRUE(type->conformsTo(F::audio)) << type->identifier();
}

}  // namespace
}  // namespace bramblet
