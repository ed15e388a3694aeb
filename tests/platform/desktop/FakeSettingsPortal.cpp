#include "tests/platform/desktop/FakeSettingsPortal.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <stdexcept>

namespace bramblet::testing {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

}  // namespace

FakeSettingsPortal::FakeSettingsPortal(QDBusConnection bus, uint scheme)
    : bus_(std::move(bus)), scheme_(scheme) {
  if (!bus_.registerVirtualObject(portalPath, this) || !bus_.registerService(portalService)) {
    throw std::runtime_error("the test portal could not be registered");
  }
}

FakeSettingsPortal::~FakeSettingsPortal() {
  bus_.unregisterService(portalService);
  bus_.unregisterObject(portalPath);
}

void FakeSettingsPortal::change(const QString& group, const QString& key, uint value) {
  QDBusMessage signal =
      QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
  signal << group << key << QVariant::fromValue(QDBusVariant(value));
  bus_.send(signal);
}

bool FakeSettingsPortal::handleMessage(const QDBusMessage& message,
                                       const QDBusConnection& connection) {
  if (message.interface() != settingsInterface || message.member() != QLatin1String("Read")) {
    return false;
  }
  const QVariant inner = QVariant::fromValue(QDBusVariant(scheme_));
  connection.send(message.createReply(QVariant::fromValue(QDBusVariant(inner))));
  return true;
}

}  // namespace bramblet::testing
