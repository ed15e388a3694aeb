#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

namespace bramblet::testing {

// A notification service for the tests, on a private bus: owns org.freedesktop.Notifications,
// records the calls it gets and sends the signals a real service sends when the user answers.
class FakeNotificationServer : public QDBusVirtualObject {
 public:
  struct Notification {
    uint id = 0;
    QString appName;
    uint replacesId = 0;
    QString appIcon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int timeout = 0;
  };

  // Throws std::runtime_error when the name or the object cannot be registered.
  explicit FakeNotificationServer(QDBusConnection bus);
  ~FakeNotificationServer() override;

  std::vector<Notification> notified;
  std::vector<uint> closed;  // CloseNotification calls, in order
  // False: Notify calls are recorded but never answered, as by a service that hangs.
  bool answersNotify = true;

  void invokeAction(uint id, const QString& actionKey);
  void sendActivationToken(uint id, const QString& token);
  void closeByUser(uint id);

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  void emitSignal(const QString& name, const QVariantList& arguments);

  QDBusConnection bus_;
  uint nextId_ = 1;
};

}  // namespace bramblet::testing
