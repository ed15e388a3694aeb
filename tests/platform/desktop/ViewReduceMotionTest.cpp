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

void writeGnomeSetting(const std::filesystem::path& keyfile, bool animations) {
  std::ofstream(keyfile) << "[org/gnome/desktop/interface]\nenable-animations="
                         << (animations ? "true" : "false") << "\n";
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
  testing::TempDir dir;
  writeGnomeSetting(dir / "keyfile", true);
  DesktopReduceMotion::Sources sources;
  sources.gnomeKeyfile = dir / "keyfile";
  DesktopReduceMotion setting(sources);
  const auto made = readingHost();
  ui::Host& host = *made;
  followReduceMotion(host, setting);
  ASSERT_FALSE(host.scene().environment().reduceMotion);

  writeGnomeSetting(dir / "keyfile", false);  // the user turns animations off
  QDeadlineTimer deadline(5000);
  while (!host.scene().environment().reduceMotion && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  EXPECT_TRUE(host.scene().environment().reduceMotion);
}

}  // namespace
}  // namespace bramblet
