#include "tests/platform/desktop/FakeNotificationServer.h"

#include <QDBusMessage>
#include <stdexcept>

namespace bramblet::testing {

namespace {
const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
constexpr uint closedByUser = 2;
constexpr uint closedByCall = 3;
}  // namespace

FakeNotificationServer::FakeNotificationServer(QDBusConnection bus) : bus_(std::move(bus)) {
  if (!bus_.registerVirtualObject(path, this) || !bus_.registerService(service)) {
    throw std::runtime_error("the test notification service could not be registered");
  }
}

FakeNotificationServer::~FakeNotificationServer() {
  bus_.unregisterService(service);
  bus_.unregisterObject(path);
}

void FakeNotificationServer::invokeAction(uint id, const QString& actionKey) {
  emitSignal(QStringLiteral("ActionInvoked"), {id, actionKey});
}

void FakeNotificationServer::sendActivationToken(uint id, const QString& token) {
  emitSignal(QStringLiteral("ActivationToken"), {id, token});
}

void FakeNotificationServer::closeByUser(uint id) {
  emitSignal(QStringLiteral("NotificationClosed"), {id, closedByUser});
}

QString FakeNotificationServer::introspect(const QString&) const { return {}; }

bool FakeNotificationServer::handleMessage(const QDBusMessage& message,
                                           const QDBusConnection& connection) {
  if (message.interface() != interface) return false;
  const QVariantList args = message.arguments();
  const QString member = message.member();
  if (member == QLatin1String("Notify") && message.signature() == QLatin1String("susssasa{sv}i")) {
    Notification n;
    n.id = nextId_++;
    n.appName = args[0].toString();
    n.replacesId = args[1].toUInt();
    n.appIcon = args[2].toString();
    n.summary = args[3].toString();
    n.body = args[4].toString();
    n.actions = args[5].toStringList();
    n.hints = args[6].toMap();
    n.timeout = args[7].toInt();
    notified.push_back(n);
    if (answersNotify) connection.send(message.createReply(QVariant::fromValue(n.id)));
  } else if (member == QLatin1String("CloseNotification") && message.signature() == "u") {
    const uint id = args[0].toUInt();
    closed.push_back(id);
    connection.send(message.createReply());
    emitSignal(QStringLiteral("NotificationClosed"), {id, closedByCall});
  } else if (member == QLatin1String("GetServerInformation")) {
    connection.send(message.createReply({QStringLiteral("Test"), QStringLiteral("Bramblet tests"),
                                         QStringLiteral("1.0"), QStringLiteral("1.2")}));
  } else if (member == QLatin1String("GetCapabilities")) {
    connection.send(
        message.createReply(QStringList{QStringLiteral("actions"), QStringLiteral("body")}));
  } else {
    return false;
  }
  return true;
}

void FakeNotificationServer::emitSignal(const QString& name, const QVariantList& arguments) {
  QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
  signal.setArguments(arguments);
  bus_.send(signal);
}

}  // namespace bramblet::testing
