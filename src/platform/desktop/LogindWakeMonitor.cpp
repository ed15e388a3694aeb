#include "platform/desktop/LogindWakeMonitor.h"

namespace bramblet {

namespace {
const QString service = QStringLiteral("org.freedesktop.login1");
const QString path = QStringLiteral("/org/freedesktop/login1");
const QString interface = QStringLiteral("org.freedesktop.login1.Manager");
const QString signal = QStringLiteral("PrepareForSleep");
}  // namespace

LogindWakeMonitor::LogindWakeMonitor(QDBusConnection bus) : bus_(std::move(bus)) {
  // Matching on the service name takes only logind's own signal, not one anybody can send.
  listening_ = bus_.isConnected() &&
               bus_.connect(service, path, interface, signal, this, SLOT(prepareForSleep(bool)));
}

LogindWakeMonitor::~LogindWakeMonitor() {
  if (listening_) {
    bus_.disconnect(service, path, interface, signal, this, SLOT(prepareForSleep(bool)));
  }
}

Subscription LogindWakeMonitor::onWake(std::function<void()> callback) {
  return wakes_.add(std::move(callback));
}

void LogindWakeMonitor::prepareForSleep(bool goingToSleep) {
  if (!goingToSleep) wakes_.call();
}

}  // namespace bramblet
