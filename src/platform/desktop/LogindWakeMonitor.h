#pragma once

#include <QDBusConnection>
#include <QObject>

#include "engine/WakeSource.h"
#include "platform/desktop/CallbackList.h"

namespace bramblet {

// Wake from sleep as logind announces it: PrepareForSleep(false) of
// org.freedesktop.login1.Manager on the system bus. Without a reachable system bus there are
// simply no wakes (the minute timer still checks). The pickup coordinator takes it as its wake
// source.
class LogindWakeMonitor : public QObject, public WakeSource {
  Q_OBJECT
 public:
  explicit LogindWakeMonitor(QDBusConnection bus = QDBusConnection::systemBus());
  ~LogindWakeMonitor() override;

  Subscription onWake(std::function<void()> callback) override;
  bool isListening() const { return listening_; }

 private Q_SLOTS:
  void prepareForSleep(bool goingToSleep);

 private:
  QDBusConnection bus_;
  bool listening_ = false;
  CallbackList<> wakes_;
};

}  // namespace bramblet
