#include "platform/desktop/SystemNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QStringList>
#include <QVariantMap>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/async/Continuation.h"
#include "platform/desktop/SystemLog.h"

namespace bramblet {

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");
const QString applicationName = QStringLiteral("Bramblet");
// The protocol's name for a click on the notification itself.
const QString defaultActionKey = QStringLiteral("default");
constexpr int serverTimeout = -1;      // the service's own display time
constexpr int answerTimeoutMs = 5000;  // for the question whether a service is there

QDBusMessage methodCall(const QString& method) {
  return QDBusMessage::createMethodCall(service, path, interface, method);
}

QString qString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The protocol's flat list of key and label pairs: the click on the notification first (it
// reviews), then the kind's buttons in order.
QStringList actionList(Notice::Kind kind) {
  QStringList list{defaultActionKey, qString(title(NoticeAction::review))};
  for (NoticeAction action : actions(kind))
    list << qString(rawValue(action)) << qString(title(action));
  return list;
}

// The first moment of the minute `date` falls in, as the calendar's wall clock has it.
Date startOfMinute(Date date, const Calendar& calendar) {
  const double seconds = date.timeIntervalSinceReferenceDate();
  const double fraction = seconds - std::floor(seconds);
  return date.addingTimeInterval(-(calendar.components(date).second + fraction));
}

// The service's signals and the slots that take them.
std::vector<std::pair<QString, const char*>> serviceSignals() {
  return {{QStringLiteral("ActionInvoked"), SLOT(actionInvoked(uint, QString))},
          {QStringLiteral("NotificationClosed"), SLOT(notificationClosed(uint, uint))},
          {QStringLiteral("ActivationToken"), SLOT(activationToken(uint, QString))}};
}

std::size_t indexOf(Notice::Kind kind) { return static_cast<std::size_t>(kind); }

// Whether a notification service answers on `bus`, told to `answered` when the reply comes.
void askForService(const QDBusConnection& bus, std::function<void(bool)> answered) {
  const QDBusPendingCall call =
      bus.asyncCall(methodCall(QStringLiteral("GetServerInformation")), answerTimeoutMs);
  // Without a bus the call has failed already, and a watcher would never report it.
  if (call.isFinished()) {
    answered(!call.isError());
    return;
  }
  auto* watcher = new QDBusPendingCallWatcher(call);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [answered = std::move(answered)](QDBusPendingCallWatcher* done) {
                     answered(!done->isError());
                     done->deleteLater();
                   });
}

}  // namespace

SystemNotifier::SystemNotifier(RunLoop& loop, Clock clock, Calendar calendar, QDBusConnection bus)
    : loop_(loop), clock_(std::move(clock)), calendar_(std::move(calendar)), bus_(std::move(bus)) {
  // Told once at start, so a user knows why no reminder will come.
  askForService(bus_, [alive = std::weak_ptr<bool>(alive_)](bool answers) {
    if (!answers && !alive.expired()) SystemLog::write(noServiceLine);
  });
  if (!bus_.isConnected()) return;
  // Matching on the service name takes the answers of the notification service only: other
  // clients on the session bus cannot fake a click.
  listening_ = true;
  for (const auto& [signal, slot] : serviceSignals()) {
    listening_ = bus_.connect(service, path, interface, signal, this, slot) && listening_;
  }
  auto* owner =
      new QDBusServiceWatcher(service, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
  connect(owner, &QDBusServiceWatcher::serviceOwnerChanged, this,
          &SystemNotifier::forgetServiceIds);
}

SystemNotifier::~SystemNotifier() {
  if (!bus_.isConnected()) return;
  for (const auto& [signal, slot] : serviceSignals()) {
    bus_.disconnect(service, path, interface, signal, this, slot);
  }
}

Task<bool> SystemNotifier::requestAuthorization() {
  // The answer may come after this object is gone: the handler holds only the continuation.
  auto ask = [bus = bus_](Continuation<bool> answer) {
    askForService(bus, [answer](bool answers) mutable { answer.resume(answers); });
  };
  co_return co_await suspendWith<bool>(ask);
}

void SystemNotifier::post(const Notice& notice) {
  withdraw(notice.kind);
  const Date now = clock_();
  if (notice.fireDate && *notice.fireDate > now) {
    const Date moment = startOfMinute(*notice.fireDate, calendar_);
    if (moment > now) {
      hold(notice, moment);
      return;
    }
  }
  show(notice);
}

void SystemNotifier::cancel(Notice::Kind kind) { withdraw(kind); }

SystemNotifier::KindState& SystemNotifier::state(Notice::Kind kind) {
  return kinds_[indexOf(kind)];
}

void SystemNotifier::withdraw(Notice::Kind kind) {
  KindState& kindState = state(kind);
  kindState.held.reset();
  ++kindState.generation;
  if (kindState.shownId) close(*std::exchange(kindState.shownId, std::nullopt));
}

void SystemNotifier::hold(const Notice& notice, Date moment) {
  const Notice::Kind kind = notice.kind;
  auto timer =
      std::make_unique<WallClockTimer>(loop_, clock_, moment, [this, kind] { showHeld(kind); });
  state(kind).held = Held{notice, std::move(timer)};
}

void SystemNotifier::showHeld(Notice::Kind kind) {
  KindState& kindState = state(kind);
  if (!kindState.held) return;
  const Notice notice = std::move(kindState.held->notice);
  kindState.held.reset();  // stops the timer that called us
  show(notice);
}

void SystemNotifier::show(const Notice& notice) {
  QDBusMessage call = methodCall(QStringLiteral("Notify"));
  call << applicationName << uint(0) << QString::fromLatin1(applicationIcon)
       << QString::fromStdString(notice.title) << QString::fromStdString(notice.body)
       << actionList(notice.kind) << QVariantMap() << serverTimeout;
  const Notice::Kind kind = notice.kind;
  const std::uint64_t generation = state(kind).generation;
  callService(call, [this, kind, generation](const QDBusPendingCall& answer) {
    const QDBusPendingReply<uint> reply = answer;
    // Without a service nothing is shown, and nothing is said about it.
    if (reply.isValid()) shown(kind, generation, reply.value());
  });
}

void SystemNotifier::shown(Notice::Kind kind, std::uint64_t generation, uint id) {
  issued_[id] = kind;
  KindState& kindState = state(kind);
  if (kindState.generation == generation) {
    kindState.shownId = id;
  } else {
    close(id);  // posted again or cancelled while the service was answering
  }
}

void SystemNotifier::close(uint id) {
  QDBusMessage call = methodCall(QStringLiteral("CloseNotification"));
  call << id;
  callService(call, [](const QDBusPendingCall&) {});
}

void SystemNotifier::callService(const QDBusMessage& message,
                                 std::function<void(const QDBusPendingCall&)> answered) {
  ++callsOnTheWay_;
  const QDBusPendingCall pending = bus_.asyncCall(message);
  // Without a bus the call has failed already, and a watcher would never report it.
  if (pending.isFinished()) {
    answered(pending);
    callAnswered();
    return;
  }
  auto* watcher = new QDBusPendingCallWatcher(pending, this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, answered = std::move(answered)](QDBusPendingCallWatcher* done) {
            done->deleteLater();
            answered(*done);
            callAnswered();
          });
}

void SystemNotifier::callAnswered() {
  if (--callsOnTheWay_ > 0) return;
  for (DeliveryWait& wait : std::exchange(deliveryWaits_, {})) wait.done.resume();
}

Task<void> SystemNotifier::delivered() {
  if (callsOnTheWay_ == 0) co_return;
  auto wait = [this](Continuation<void> done) {
    auto giveUp = [done]() mutable { done.resume(); };
    deliveryWaits_.push_back({done, loop_.schedule(deliveryWaitSeconds, false, giveUp)});
  };
  co_await suspendWith<void>(wait);
}

void SystemNotifier::actionInvoked(uint id, const QString& actionKey) {
  const auto issued = issued_.find(id);
  // The service tells every client of every click: the others' are not ours to answer.
  if (issued == issued_.end()) return;
  const Notice::Kind kind = issued->second;
  // The click on the notification, and any key we did not offer, reviews.
  const NoticeAction action =
      fromRawValue<NoticeAction>(actionKey.toStdString()).value_or(NoticeAction::review);
  const auto token = tokens_.extract(id);
  if (opensApplication(action) && onBringForward) {
    onBringForward(token ? token.mapped().toStdString() : std::string());
  }
  deliver(kind, action);
}

void SystemNotifier::notificationClosed(uint id, uint /*reason*/) {
  if (issued_.erase(id) == 0) return;
  tokens_.erase(id);
  for (KindState& kindState : kinds_) {
    if (kindState.shownId == id) kindState.shownId.reset();
  }
}

void SystemNotifier::forgetServiceIds() {
  // A service that went away took its notifications along, and the next one numbers its own
  // afresh: the old ids would name other applications' notifications.
  issued_.clear();
  tokens_.clear();
  for (KindState& kindState : kinds_) kindState.shownId.reset();
}

void SystemNotifier::activationToken(uint id, const QString& token) {
  if (issued_.contains(id)) tokens_[id] = token;
}

void SystemNotifier::deliver(Notice::Kind kind, NoticeAction action) {
  // Always on a later turn of the main loop, with whatever handler is installed by then.
  loop_.post([this, alive = std::weak_ptr<bool>(alive_), kind, action] {
    if (!alive.lock()) return;
    const NoticeActionHandler handler = onAction;  // the handler may replace itself
    if (handler) handler(kind, action);
  });
}

}  // namespace bramblet
