#include <gtest/gtest.h>

#include <QDBusMessage>
#include <memory>

#include "platform/desktop/LogindWakeMonitor.h"
#include "support/PrivateBus.h"
#include "tests/platform/desktop/DesktopTestEnvironment.h"

namespace bramblet {
namespace {

using testing::processEventsUntil;

QDBusMessage prepareForSleep(bool goingToSleep) {
  QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                   QStringLiteral("org.freedesktop.login1.Manager"),
                                                   QStringLiteral("PrepareForSleep"));
  signal << goingToSleep;
  return signal;
}

// The private bus plays the system bus, with the test in logind's place.
TEST(LogindWakeMonitor, WakesOnPrepareForSleepFalseFromLogindOnly) {
  testing::PrivateBus bus;
  const QString address = QString::fromStdString(bus.address());
  QDBusConnection logind = QDBusConnection::connectToBus(address, QStringLiteral("logind"));
  QDBusConnection impostor = QDBusConnection::connectToBus(address, QStringLiteral("impostor"));
  ASSERT_TRUE(logind.registerService(QStringLiteral("org.freedesktop.login1")));
  {
    auto monitor = std::make_shared<LogindWakeMonitor>(
        QDBusConnection::connectToBus(address, QStringLiteral("app")));
    ASSERT_TRUE(monitor->isListening());
    // Held as the pickup coordinator holds its wake source.
    const std::shared_ptr<WakeSource> source = monitor;
    int wakes = 0;
    Subscription watch = source->onWake([&] { ++wakes; });

    impostor.send(prepareForSleep(false));  // not logind: ignored
    logind.send(prepareForSleep(true));     // going to sleep: not a wake
    logind.send(prepareForSleep(false));
    ASSERT_TRUE(processEventsUntil([&] { return wakes >= 1; }));
    testing::settle(100);
    EXPECT_EQ(wakes, 1);
  }
  for (const char* name : {"logind", "impostor", "app"}) {
    QDBusConnection::disconnectFromBus(QString::fromLatin1(name));
  }
}

TEST(LogindWakeMonitor, QuietlyAbsentWithoutABus) {
  LogindWakeMonitor monitor(
      QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), "nobus"));
  EXPECT_FALSE(monitor.isListening());
  Subscription watch = monitor.onWake([] {});
  QDBusConnection::disconnectFromBus(QStringLiteral("nobus"));
}

}  // namespace
}  // namespace bramblet
