#include <gtest/gtest.h>

#include "platform/core/Resources.h"
#include "support/FileText.h"
#include "support/TempDir.h"

namespace bramblet {
namespace {

namespace fs = std::filesystem;

void touch(const fs::path& file) {
  fs::create_directories(file.parent_path());
  testing::writePlainly(file, "x");
}

TEST(Resources, AnInstalledFolderBesideThePrefixWinsOverTheBuildTree) {
  testing::TempDir dir;
  fs::create_directories(dir / "prefix/share/bramblet");
  fs::create_directories(dir / "build/resources");
  struct Case {
    const char* executable;
    fs::path expected;
  };
  const Case cases[] = {
      {"prefix/bin/bramblet", dir / "prefix/share/bramblet"},
      {"build/src/app/bramblet", dir / "build/resources"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Resources::locate(dir / c.executable, dir / "build/resources"), c.expected)
        << c.executable;
  }
  EXPECT_EQ(Resources::locate(dir / "build/src/app/bramblet", dir / "nowhere"), fs::path());
  EXPECT_EQ(Resources::locate(fs::path(), dir / "nowhere"), fs::path());
}

TEST(Resources, FilesAreFoundByNameExtensionAndFolder) {
  testing::TempDir dir;
  touch(dir / "PileLayouts.json");
  touch(dir / "sounds/TruckHonk.wav");
  fs::create_directories(dir / "sounds/Folder.wav");
  Resources resources(dir.path());
  EXPECT_EQ(resources.url("PileLayouts", "json"), dir / "PileLayouts.json");
  EXPECT_EQ(resources.url("TruckHonk", "wav", "sounds"), dir / "sounds/TruckHonk.wav");
  for (auto [name, extension, folder] : {std::tuple{"TruckHonk", "aiff", "sounds"},
                                         {"TruckHonk", "wav", ""},
                                         {"Folder", "wav", "sounds"},
                                         {"../PileLayouts", "json", "sounds"},
                                         {"..", "", ""},
                                         {"PileLayouts", "json", "missing"}}) {
    EXPECT_FALSE(resources.url(name, extension, folder)) << name << "." << extension;
  }
}

TEST(Resources, ListingGivesRegularFilesOfOneExtensionInNameOrder) {
  testing::TempDir dir;
  for (const char* name : {"b.ttf", "a.ttf", "c.otf", "d.ttf.bak"}) touch(dir / "fonts" / name);
  fs::create_directories(dir / "fonts/e.ttf");
  Resources resources(dir.path());
  EXPECT_EQ(resources.urls("ttf", "fonts"),
            (std::vector<fs::path>{dir / "fonts/a.ttf", dir / "fonts/b.ttf"}));
  EXPECT_TRUE(resources.urls("ttf", "missing").empty());
  EXPECT_TRUE(resources.urls("ttf").empty());
}

TEST(Resources, AnEmptyRootHoldsNothing) {
  Resources none{fs::path()};
  EXPECT_EQ(none.folder("assets"), fs::path());
  EXPECT_FALSE(none.url("PileLayouts", "json"));
  EXPECT_TRUE(none.urls("otf", "fonts").empty());
}

TEST(Resources, TheProgramFindsTheBuildTreesFolderWithItsFonts) {
  EXPECT_FALSE(Resources::main().urls("otf", "fonts").empty());
  EXPECT_TRUE(Resources::main().url("colors", "json", "assets"));
}

}  // namespace
}  // namespace bramblet
