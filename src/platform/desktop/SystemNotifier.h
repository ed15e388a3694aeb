#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Notifier.h"
#include "platform/async/Continuation.h"
#include "platform/async/RunLoop.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/desktop/WallClockTimer.h"

namespace bramblet {

// The engine's notifications on the desktop's notification service
// (org.freedesktop.Notifications on the session bus). One notification per kind: posting a kind
// drops its waiting notice and closes its shown one. A notice with a later fire date waits on
// the run loop and is shown at the start of its minute, while the application runs. Every bus
// call is asynchronous; without a service, posting does nothing and authorization is refused.
// Main thread only.
class SystemNotifier : public QObject, public Notifier {
  Q_OBJECT
 public:
  // The icon shown beside the notifications: the desktop theme's Trash.
  static constexpr const char* applicationIcon = "user-trash";
  // How long delivered() waits at most for the service's answers: a service that hangs must
  // not hold up quitting.
  static constexpr double deliveryWaitSeconds = 2;
  // Told once, when no service answers the notifier's first question.
  static constexpr const char* noServiceLine =
      "Bramblet: no notification service is running; reminders and pickup notices will not be "
      "shown.";

  // `calendar` gives the minute a fire date falls in.
  SystemNotifier(RunLoop& loop, Clock clock = systemClock(),
                 Calendar calendar = Calendar::current(),
                 QDBusConnection bus = QDBusConnection::sessionBus());
  ~SystemNotifier() override;

  // True when a notification service answers on the bus. The protocol has no permission to ask.
  Task<bool> requestAuthorization() override;
  void post(const Notice& notice) override;
  void cancel(Notice::Kind kind) override;
  // Resumes once the service has answered every call made so far (or refused it), and after
  // deliveryWaitSeconds at the latest.
  Task<void> delivered() override;

  // Called for the answers that should bring the application forward (a click on the
  // notification, "Review", "Empty Trash now"), before onAction runs, with the activation token
  // the service sent for it (empty when it sent none).
  std::function<void(const std::string& activationToken)> onBringForward;

  // Whether the service's answers are being listened to (false without a bus).
  bool isListening() const { return listening_; }

 private Q_SLOTS:
  void actionInvoked(uint id, const QString& actionKey);
  void notificationClosed(uint id, uint reason);
  void activationToken(uint id, const QString& token);

 private:
  struct Held {
    Notice notice;
    std::unique_ptr<WallClockTimer> timer;
  };
  struct DeliveryWait {
    Continuation<void> done;
    TimerHandle bound;
  };
  struct KindState {
    std::optional<Held> held;
    std::optional<uint> shownId;
    // Counts posts and cancels, so a Notify answered after the kind moved on is closed again.
    std::uint64_t generation = 0;
  };

  KindState& state(Notice::Kind kind);
  void withdraw(Notice::Kind kind);
  void hold(const Notice& notice, Date moment);
  void showHeld(Notice::Kind kind);
  void show(const Notice& notice);
  void shown(Notice::Kind kind, std::uint64_t generation, uint id);
  void close(uint id);
  // Sends a call and counts it as on its way until its answer (or failure) is back.
  void callService(const QDBusMessage& message,
                   std::function<void(const QDBusPendingCall&)> answered);
  void callAnswered();
  void deliver(Notice::Kind kind, NoticeAction action);
  void forgetServiceIds();

  RunLoop& loop_;
  Clock clock_;
  Calendar calendar_;
  QDBusConnection bus_;
  bool listening_ = false;
  std::array<KindState, allNoticeKinds.size()> kinds_;
  std::map<uint, Notice::Kind> issued_;  // our notifications still open on the service
  std::map<uint, QString> tokens_;       // activation tokens waiting for their action
  int callsOnTheWay_ = 0;
  std::vector<DeliveryWait> deliveryWaits_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace bramblet
