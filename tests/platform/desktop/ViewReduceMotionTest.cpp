#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <fstream>
#include <functional>
#include <memory>

#include "platform/desktop/DesktopReduceMotion.h"
#include "platform/desktop/ViewReduceMotion.h"
#include "platform/ui/Host.h"
#include "platform/ui/Shape.h"
#include "support/TempDir.h"

namespace bramblet {
namespace {

// Black while motion is reduced, white otherwise: what the views were last built with.
std::unique_ptr<ui::Host> readingHost() {
  auto body = [] {
    return ui::EnvironmentReader([](const ui::Environment& env) {
      return ui::Rectangle().fill(env.reduceMotion ? ui::Color::black() : ui::Color::white());
    });
  };
  return std::make_unique<ui::Host>(body, ui::Environment{}, QSizeF(20, 20),
                                    ui::Host::Chrome::titled);
}

QColor drawn(ui::Host& host) {
  QImage image(host.size(), QImage::Format_ARGB32_Premultiplied);
  host.render(&image);
  return image.pixelColor(10, 10);
}

// The desktop's own file saying whether animations run: GNOME's key (in a key file standing in
// for dconf) or KDE's animation speed, which KDE saves by writing a new file over the old.
struct DesktopFile {
  const char* desktop;
  bool isKde;
  void write(const std::filesystem::path& folder, bool animations) const {
    if (!isKde) {
      std::ofstream(folder / "keyfile")
          << "[org/gnome/desktop/interface]\nenable-animations=" << (animations ? "true" : "false")
          << "\n";
      return;
    }
    std::ofstream(folder / "kdeglobals.new")
        << "[General]\nColorScheme=Breeze\n[KDE]\nAnimationDurationFactor="
        << (animations ? "1" : "0") << "\n";
    std::filesystem::rename(folder / "kdeglobals.new", folder / "kdeglobals");
  }
  DesktopReduceMotion::Sources sources(const std::filesystem::path& folder) const {
    DesktopReduceMotion::Sources sources;
    sources.isKde = isKde;
    sources.kdeGlobals = folder / "kdeglobals";
    sources.gnomeKeyfile = isKde ? std::filesystem::path() : folder / "keyfile";
    return sources;
  }
};

bool processEventsUntil(const std::function<bool()>& done) {
  QDeadlineTimer deadline(5000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

TEST(ViewReduceMotion, AnOpenWindowsViewsFollowEveryChange) {
  FakeReduceMotion setting;
  setting.on = true;
  const auto made = readingHost();
  ui::Host& host = *made;
  followReduceMotion(host, setting);
  EXPECT_TRUE(host.scene().environment().reduceMotion) << "at once";
  EXPECT_EQ(drawn(host), QColor(Qt::black));

  for (bool on : {false, true, false}) {
    setting.set(on);
    EXPECT_EQ(host.scene().environment().reduceMotion, on);
    EXPECT_EQ(drawn(host), on ? QColor(Qt::black) : QColor(Qt::white)) << "rebuilt with it";
  }
}

TEST(ViewReduceMotion, TheDesktopsSettingReachesAnOpenWindow) {
  for (const DesktopFile& file : {DesktopFile{"GNOME", false}, DesktopFile{"KDE", true}}) {
    SCOPED_TRACE(file.desktop);
    testing::TempDir dir;
    file.write(dir.path(), true);
    DesktopReduceMotion setting(file.sources(dir.path()));
    const auto made = readingHost();
    ui::Host& host = *made;
    followReduceMotion(host, setting);
    ASSERT_FALSE(host.scene().environment().reduceMotion);

    file.write(dir.path(), false);  // the user turns animations off
    EXPECT_TRUE(processEventsUntil([&] { return host.scene().environment().reduceMotion; }));
    file.write(dir.path(), true);
    EXPECT_TRUE(processEventsUntil([&] { return !host.scene().environment().reduceMotion; }));
  }
}

}  // namespace
}  // namespace bramblet
