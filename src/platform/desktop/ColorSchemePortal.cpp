#include "platform/desktop/ColorSchemePortal.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace bramblet {

namespace {

const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interface = QStringLiteral("org.freedesktop.portal.Settings");
const QString group = QStringLiteral("org.freedesktop.appearance");
const QString key = QStringLiteral("color-scheme");

// Read answers a variant inside a variant; peel every layer.
QVariant unwrapped(QVariant value) {
  while (value.canConvert<QDBusVariant>()) value = value.value<QDBusVariant>().variant();
  if (value.userType() == qMetaTypeId<QDBusArgument>()) {
    QDBusVariant inner;
    value.value<QDBusArgument>() >> inner;
    return unwrapped(inner.variant());
  }
  return value;
}

}  // namespace

ColorSchemePortal::ColorSchemePortal(QDBusConnection bus) : bus_(std::move(bus)) {
  if (!bus_.isConnected()) return;
  listening_ = bus_.connect(service, path, interface, QStringLiteral("SettingChanged"), this,
                            SLOT(settingChanged(QDBusMessage)));
  QDBusMessage read = QDBusMessage::createMethodCall(service, path, interface, "Read");
  read << group << key;
  // Never activate a portal just to ask; one that is not running has no answer to give.
  read.setAutoStartService(false);
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(read), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    const QDBusPendingReply<QDBusVariant> reply = *w;
    if (!reply.isError()) apply(reply.value().variant());
    w->deleteLater();
  });
}

ColorSchemePortal::~ColorSchemePortal() {
  if (bus_.isConnected()) {
    bus_.disconnect(service, path, interface, QStringLiteral("SettingChanged"), this,
                    SLOT(settingChanged(QDBusMessage)));
  }
}

std::optional<Appearance> ColorSchemePortal::fromValue(uint value) {
  if (value == 1) return Appearance::dark;
  if (value == 2) return Appearance::light;
  return std::nullopt;
}

void ColorSchemePortal::settingChanged(const QDBusMessage& message) {
  const QVariantList arguments = message.arguments();
  if (arguments.size() == 3 && arguments[0].toString() == group && arguments[1].toString() == key) {
    apply(arguments[2]);
  }
}

void ColorSchemePortal::apply(const QVariant& value) {
  const QVariant plain = unwrapped(value);
  bool ok = false;
  const uint number = plain.toUInt(&ok);
  const auto scheme = ok ? fromValue(number) : std::nullopt;
  if (scheme == scheme_) return;
  scheme_ = scheme;
  changed_.call();
}

}  // namespace bramblet
