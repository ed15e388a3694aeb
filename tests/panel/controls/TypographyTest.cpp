/*
 * Checks which bundled font faces are registered and which face the typography helpers choose for
 * a weight. The tests look up face names, run registration on a folder that holds no real font,
 * map weights to Inter and IBM Plex Mono names, and then follow the ready-made presets down to the
 * Qt font. The face lookups rely on registration having happened before the test bodies run, since
 * no test here registers the bundled fonts itself.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "panel/controls/Typography.h"
#include "platform/ui/Fonts.h"
#include "support/TempDir.h"

namespace bramblet {
namespace {

using ui::FontWeight;

TEST(Typography, LaunchRegistersEveryFaceTheViewsName) {
  for (const char* face : {"Inter-Regular", "Inter-Medium", "Inter-SemiBold", "Inter-Bold",
                           "IBMPlexMono", "IBMPlexMono-Medm", "IBMPlexMono-SmBld"}) {
    SCOPED_TRACE(face);
    EXPECT_TRUE(ui::Fonts::face(face));
  }
}

TEST(Typography, FoldersWithoutFontsRegisterNothingAndRaiseNothing) {
  testing::TempDir dir;
  std::filesystem::create_directories(dir / "fonts");
  // The extension makes the file look like a font while its contents are plain text. The temporary
  // stream closes at the end of this statement, so the text is on disk before registration runs.
  std::ofstream(dir / "fonts" / "notes.otf") << "not a font";
  EXPECT_NO_THROW(Typography::registerFonts(Resources(dir.path())));
  EXPECT_NO_THROW(Typography::registerFonts(Resources({})));
}

// The two families differ at the heavy end. Inter stays on its bold face for heavy and black,
// while the mono family uses its semibold face for bold and goes back to the plain face for heavy
// and black.
TEST(Typography, WeightsPickTheirFaces) {
  const struct {
    FontWeight weight;
    std::string inter;
    std::string plexMono;
  } cases[] = {
      {FontWeight::ultraLight, "Inter-Regular", "IBMPlexMono"},
      {FontWeight::thin, "Inter-Regular", "IBMPlexMono"},
      {FontWeight::light, "Inter-Regular", "IBMPlexMono"},
      {FontWeight::regular, "Inter-Regular", "IBMPlexMono"},
      {FontWeight::medium, "Inter-Medium", "IBMPlexMono-Medm"},
      {FontWeight::semibold, "Inter-SemiBold", "IBMPlexMono-SmBld"},
      {FontWeight::bold, "Inter-Bold", "IBMPlexMono-SmBld"},
      {FontWeight::heavy, "Inter-Bold", "IBMPlexMono"},
      {FontWeight::black, "Inter-Bold", "IBMPlexMono"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.weight));
    EXPECT_EQ(Typography::interName(c.weight), c.inter);
    ui::Font mono = Typography::plexMono(12, c.weight);
    EXPECT_EQ(mono.faceName(), c.plexMono);
    EXPECT_EQ(mono.size(), 12);
  }
}

TEST(Typography, ThePresetsAreMadeOnceWithTheirFaceAndSize) {
  const struct {
    const ui::Font& (*preset)();
    std::string face;
    double size;
  } cases[] = {
      {Typography::inter15Semibold, "Inter-SemiBold", 15},
      {Typography::inter11Regular, "Inter-Regular", 11},
      {Typography::inter11Semibold, "Inter-SemiBold", 11},
      {Typography::inter12Medium, "Inter-Medium", 12},
      {Typography::inter12Semibold, "Inter-SemiBold", 12},
      {Typography::inter13Medium, "Inter-Medium", 13},
      {Typography::inter13Semibold, "Inter-SemiBold", 13},
      {Typography::inter11Medium, "Inter-Medium", 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.face + " " + std::to_string(c.size));
    // Comparing addresses shows that two calls return the same object, so a preset that built a
    // new font on each call would fail here.
    EXPECT_EQ(&c.preset(), &c.preset());
    EXPECT_EQ(c.preset().faceName(), c.face);
    EXPECT_EQ(c.preset().size(), c.size);
    // The registered face draws it, not the fallback family.
    EXPECT_EQ(c.preset().qfont().family(), ui::Fonts::face(c.face)->family);
  }
}

}  // namespace
}  // namespace bramblet
