#pragma once

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QString>

namespace bramblet::testing {

// The settings portal's colour scheme, as the desktop portal answers it, on the bus it is
// given: owns org.freedesktop.portal.Desktop, answers Read with the value wrapped in two
// variants, and sends SettingChanged when told.
class FakeSettingsPortal : public QDBusVirtualObject {
 public:
  FakeSettingsPortal(QDBusConnection bus, uint scheme);
  ~FakeSettingsPortal() override;

  void change(const QString& group, const QString& key, uint value);

  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

 private:
  QDBusConnection bus_;
  uint scheme_;
};

}  // namespace bramblet::testing
