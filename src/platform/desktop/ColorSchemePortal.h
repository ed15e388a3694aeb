#pragma once

#include <QDBusConnection>
#include <QDBusVariant>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "platform/desktop/Appearance.h"

namespace bramblet {

// The desktop's light or dark preference as the settings portal tells it
// (org.freedesktop.appearance color-scheme). Asked once, asynchronously, at construction and
// followed through SettingChanged; absent until it answers, and when it has no preference or
// there is no portal. Main thread only.
class ColorSchemePortal : public QObject {
  Q_OBJECT
 public:
  explicit ColorSchemePortal(QDBusConnection bus = QDBusConnection::sessionBus());
  ~ColorSchemePortal() override;

  std::optional<Appearance> scheme() const { return scheme_; }
  // Called after every answer that changes the scheme.
  std::function<void()> onChange;

  // The portal's value: 1 prefers dark, 2 prefers light, anything else says nothing.
  static std::optional<Appearance> fromValue(uint value);

 private Q_SLOTS:
  void settingChanged(const QString& group, const QString& key, const QDBusVariant& value);

 private:
  void apply(const QVariant& value);

  QDBusConnection bus_;
  std::optional<Appearance> scheme_;
};

}  // namespace bramblet
