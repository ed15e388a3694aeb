#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

#include "platform/desktop/Appearance.h"
#include "platform/desktop/CallbackList.h"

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
  // Whether the portal's changes are being listened to (false without a bus).
  bool isListening() const { return listening_; }
  // Calls `action` after every answer that changes the scheme, while the subscription lives.
  Subscription observe(std::function<void()> action) { return changed_.add(std::move(action)); }

  // The portal's value: 1 prefers dark, 2 prefers light, anything else says nothing.
  static std::optional<Appearance> fromValue(uint value);

 private Q_SLOTS:
  void settingChanged(const QDBusMessage& message);

 private:
  void apply(const QVariant& value);

  QDBusConnection bus_;
  std::optional<Appearance> scheme_;
  bool listening_ = false;
  CallbackList<> changed_;
};

}  // namespace bramblet
