#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <cstdlib>
#include <functional>
#include <memory>

#include "platform/desktop/ColorSchemePortal.h"
#include "platform/desktop/ViewColorScheme.h"
#include "platform/ui/Host.h"
#include "platform/ui/Shape.h"
#include "support/PrivateBus.h"
#include "tests/platform/desktop/FakeSettingsPortal.h"

namespace bramblet {
namespace {

using testing::FakeSettingsPortal;

bool processEventsUntil(const std::function<bool()>& done, int milliseconds = 5000) {
  QDeadlineTimer deadline(milliseconds);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

class ColorSchemePortalTest : public ::testing::Test {
 protected:
  ~ColorSchemePortalTest() override {
    unsetenv("BRAMBLET_APPEARANCE");
    portal.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("portal-server"));
    QDBusConnection::disconnectFromBus(QStringLiteral("portal-app"));
  }

  testing::PrivateBus bus;
  QString address = QString::fromStdString(bus.address());
  QDBusConnection serverBus = QDBusConnection::connectToBus(address, "portal-server");
  QDBusConnection appBus = QDBusConnection::connectToBus(address, "portal-app");
  std::unique_ptr<FakeSettingsPortal> portal;
};

TEST_F(ColorSchemePortalTest, ReadsThePreferenceOnceAndFollowsItsChanges) {
  struct Case {
    uint value;
    std::optional<Appearance> scheme;
  };
  for (const Case c : {Case{1, Appearance::dark}, Case{2, Appearance::light}}) {
    portal = std::make_unique<FakeSettingsPortal>(serverBus, c.value);
    ColorSchemePortal reader(appBus);
    int changes = 0;
    const Subscription counting = reader.observe([&] { ++changes; });
    EXPECT_TRUE(reader.isListening());
    EXPECT_EQ(reader.scheme(), std::nullopt) << "asked asynchronously";
    ASSERT_TRUE(processEventsUntil([&] { return changes == 1; }));
    EXPECT_EQ(reader.scheme(), c.scheme);

    portal->change("org.freedesktop.appearance", "accent-color", 1);
    portal->change("org.freedesktop.appearance", "color-scheme", 0);
    ASSERT_TRUE(processEventsUntil([&] { return changes == 2; }));
    EXPECT_EQ(reader.scheme(), std::nullopt) << "no preference";
    portal.reset();
  }
}

TEST_F(ColorSchemePortalTest, WithoutAPortalThereIsNoScheme) {
  ColorSchemePortal reader(appBus);
  int changes = 0;
  const Subscription counting = reader.observe([&] { ++changes; });
  // The bus answers at once that nobody owns the name.
  EXPECT_FALSE(processEventsUntil([&] { return changes > 0; }, 300));
  EXPECT_TRUE(reader.isListening());
  EXPECT_EQ(reader.scheme(), std::nullopt);
}

TEST_F(ColorSchemePortalTest, AWindowsViewsFollowTheDesktopsScheme) {
  // Unset, the palette gives light; the override stands for a dark desktop theme.
  setenv("BRAMBLET_APPEARANCE", "dark", 1);
  portal = std::make_unique<FakeSettingsPortal>(serverBus, 2);
  ColorSchemePortal reader(appBus);
  auto body = [] {
    return ui::EnvironmentReader([](const ui::Environment& env) {
      return ui::Rectangle().fill(env.colorScheme == ui::ColorScheme::dark ? ui::Color::white()
                                                                           : ui::Color::black());
    });
  };
  ui::Host host(body, {}, {20, 20}, ui::Host::Chrome::titled);
  followColorScheme(host, reader);
  auto scheme = [&host] { return host.scene().environment().colorScheme; };
  EXPECT_EQ(scheme(), ui::ColorScheme::dark) << "the desktop's look until the portal answers";

  int changes = 0;
  const Subscription counting = reader.observe([&] { ++changes; });
  ASSERT_TRUE(processEventsUntil([&] { return changes == 1; }));
  EXPECT_EQ(scheme(), ui::ColorScheme::light);
  QImage image(host.size(), QImage::Format_ARGB32_Premultiplied);
  host.render(&image);
  EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::black)) << "drawn in the new look";

  struct Case {
    uint value;
    ui::ColorScheme scheme;
  };
  for (const Case c : {Case{1, ui::ColorScheme::dark}, Case{2, ui::ColorScheme::light},
                       Case{0, ui::ColorScheme::dark}}) {
    const int before = changes;
    portal->change("org.freedesktop.appearance", "color-scheme", c.value);
    ASSERT_TRUE(processEventsUntil([&] { return changes > before; })) << c.value;
    EXPECT_EQ(scheme(), c.scheme) << c.value;
  }
}

}  // namespace
}  // namespace bramblet
