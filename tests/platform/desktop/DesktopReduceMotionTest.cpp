#include <gtest/gtest.h>

#include <fstream>

#include "platform/desktop/DesktopReduceMotion.h"
#include "support/TempDir.h"

namespace bramblet {
namespace {

using Sources = DesktopReduceMotion::Sources;

Sources kde(const std::filesystem::path& globals, std::optional<std::string> override = {}) {
  Sources sources;
  sources.isKde = true;
  sources.kdeGlobals = globals;
  sources.override = std::move(override);
  return sources;
}

Sources gnome(const std::filesystem::path& keyfile) {
  Sources sources;
  sources.gnomeKeyfile = keyfile;
  return sources;
}

TEST(DesktopReduceMotion, OverrideWinsOverTheDesktop) {
  struct Case {
    const char* text;
    std::optional<bool> parsed;
  };
  const Case cases[] = {{"1", true},      {"true", true}, {" YES ", true}, {"0", false},
                        {"false", false}, {"no", false},  {"", {}},        {"maybe", {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(DesktopReduceMotion::parseOverride(c.text), c.parsed);
  }

  testing::TempDir dir;
  std::ofstream(dir / "kdeglobals") << "[KDE]\nAnimationDurationFactor=0\n";
  EXPECT_FALSE(DesktopReduceMotion(kde(dir / "kdeglobals", "0")).isOn());
  EXPECT_TRUE(DesktopReduceMotion(kde(dir / "kdeglobals", "maybe")).isOn());
}

TEST(DesktopReduceMotion, KdeAnimationSpeedZeroMeansReduced) {
  struct Case {
    const char* name;
    const char* file;
    bool on;
  };
  const Case cases[] = {
      {"instant animations", "[General]\nx=1\n[KDE]\nAnimationDurationFactor=0\n", true},
      {"normal speed", "[KDE]\nAnimationDurationFactor=1\n", false},
      {"slow", "[KDE]\nAnimationDurationFactor = 0.5\n", false},
      {"key in another group", "[KDE Action Restrictions]\nAnimationDurationFactor=0\n", false},
      {"not a number", "[KDE]\nAnimationDurationFactor=zero\n", false},
      {"no file", nullptr, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::TempDir dir;
    if (c.file) std::ofstream(dir / "kdeglobals") << c.file;
    EXPECT_EQ(DesktopReduceMotion(kde(dir / "kdeglobals")).isOn(), c.on);
  }
}

TEST(DesktopReduceMotion, GnomeEnableAnimationsOffMeansReduced) {
  struct Case {
    const char* file;
    bool on;
  };
  const Case cases[] = {
      {"[org/gnome/desktop/interface]\nenable-animations=false\n", true},
      {"[org/gnome/desktop/interface]\nenable-animations=true\n", false},
      {"", false},  // the schema's default: animations on
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    testing::TempDir dir;
    std::ofstream(dir / "keyfile") << c.file;
    EXPECT_EQ(DesktopReduceMotion(gnome(dir / "keyfile")).isOn(), c.on);
  }
}

}  // namespace
}  // namespace bramblet
