#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDeadlineTimer>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/async/ManualRunLoop.h"
#include "platform/desktop/SystemNotifier.h"
#include "support/PrivateBus.h"
#include "tests/platform/desktop/DesktopTestEnvironment.h"
#include "tests/platform/desktop/FakeNotificationServer.h"

namespace bramblet {
namespace {

using Kind = Notice::Kind;
using Answer = std::pair<Kind, NoticeAction>;

const QString notificationService = QStringLiteral("org.freedesktop.Notifications");

Task<void> storeAnswer(Task<bool> task, std::shared_ptr<std::optional<bool>> answer) {
  *answer = co_await std::move(task);
}

// A private bus with the test's notification service and the notifier on their own
// connections. The wall clock is the loop's virtual time from 17:59:00 Berlin time, plus
// whatever a test shifts it by.
class SystemNotifierTest : public ::testing::Test {
 protected:
  SystemNotifierTest()
      : address(QString::fromStdString(bus.address())),
        serverBus(QDBusConnection::connectToBus(address, QStringLiteral("notify-server"))),
        appBus(QDBusConnection::connectToBus(address, QStringLiteral("notify-app"))) {}

  ~SystemNotifierTest() override {
    notifier.reset();
    server.reset();
    for (const char* name :
         {"notify-server", "notify-server-again", "notify-app", "notify-impostor"}) {
      QDBusConnection::disconnectFromBus(QString::fromLatin1(name));
    }
  }

  void startServer() { server = std::make_unique<testing::FakeNotificationServer>(serverBus); }

  void startNotifier(QDBusConnection connection) {
    notifier = std::make_unique<SystemNotifier>(
        loop, [this] { return eve.addingTimeInterval(loop.now() + shift); }, calendar,
        std::move(connection));
    notifier->onAction = [this](Kind kind, NoticeAction action) {
      answers.emplace_back(kind, action);
    };
    notifier->onBringForward = [this](const std::string& token) {
      broughtForward.push_back(token);
    };
  }

  void start() {
    startServer();
    startNotifier(appBus);
    ASSERT_TRUE(notifier->isListening());
  }

  // Turns the run loop and the bus until `done` holds (five seconds at most).
  bool waitUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(5000);
    while (!done()) {
      if (deadline.hasExpired()) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      loop.runUntilIdle();
    }
    return true;
  }

  // A call from `from` to `destination` and its answer: whatever `from` sent before has been
  // handled there, and what was sent to us before the answer has been read.
  void roundTrip(const QDBusConnection& from, const QString& destination,
                 const QString& objectPath = QStringLiteral("/org/freedesktop/Notifications")) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        destination, objectPath, QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("GetServerInformation"));
    QDBusPendingCallWatcher watcher(from.asyncCall(call));
    ASSERT_TRUE(waitUntil([&] { return watcher.isFinished(); }));
    QCoreApplication::processEvents();
    loop.runUntilIdle();
  }
  // Everything the notifier has sent has reached the service, and the answers are back; the
  // second trip takes along what the notifier sent in reply to those answers.
  void sync() {
    roundTrip(appBus, notificationService);
    roundTrip(appBus, notificationService);
  }

  Date at(int hour, int minute, int second) const {
    return *calendar.settingHourMinuteSecond(eve, hour, minute, second);
  }
  const testing::FakeNotificationServer::Notification& lastShown() const {
    return server->notified.back();
  }

  testing::PrivateBus bus;
  QString address;
  QDBusConnection serverBus;
  QDBusConnection appBus;
  ManualRunLoop loop;
  Calendar calendar{"en_US", "Europe/Berlin"};
  Date eve = Date::fromUnixTime(1797526740);  // 2026-12-17 17:59:00 in Berlin
  double shift = 0;
  std::unique_ptr<testing::FakeNotificationServer> server;
  std::unique_ptr<SystemNotifier> notifier;
  std::vector<Answer> answers;
  std::vector<std::string> broughtForward;
};

TEST_F(SystemNotifierTest, ShowsEachKindWithItsButtonsUnderTheApplicationsName) {
  start();
  struct Case {
    Kind kind;
    QStringList actions;
  };
  const QStringList click{"default", "Review"};
  const Case cases[] = {
      {Kind::nightBefore,
       click + QStringList{"skipThisWeek", "Skip this week", "review", "Review"}},
      {Kind::overLimit, click + QStringList{"emptyNow", "Empty Trash now", "review", "Review"}},
      {Kind::pickupReady, click + QStringList{"review", "Review"}},
      {Kind::pickedUp, click + QStringList{"review", "Review"}},
  };
  for (const Case& c : cases) {
    notifier->post({c.kind, "Title " + std::string(rawValue(c.kind)), "Body · 3 items", {}});
    sync();
    ASSERT_FALSE(server->notified.empty());
    const auto& shown = lastShown();
    EXPECT_EQ(shown.appName, "Bramblet");
    EXPECT_EQ(shown.appIcon, SystemNotifier::applicationIcon);
    EXPECT_EQ(shown.summary, "Title " + QString::fromLatin1(rawValue(c.kind).data()));
    EXPECT_EQ(shown.body, QString::fromUtf8("Body · 3 items"));
    EXPECT_EQ(shown.actions, c.actions);
    EXPECT_TRUE(shown.hints.isEmpty());  // no sound
    EXPECT_EQ(shown.timeout, -1);
  }
  EXPECT_EQ(server->notified.size(), 4u);
  EXPECT_TRUE(server->closed.empty());
}

TEST_F(SystemNotifierTest, PostingAKindAgainClosesTheShownOneAndShowsTheNewTexts) {
  start();
  notifier->post({Kind::overLimit, "first", "b", {}});
  notifier->post({Kind::pickedUp, "other kind", "b", {}});
  sync();
  const uint first = server->notified[0].id;
  notifier->post({Kind::overLimit, "second", "b", {}});
  sync();
  EXPECT_EQ(server->closed, std::vector<uint>{first});
  ASSERT_EQ(server->notified.size(), 3u);
  EXPECT_EQ(lastShown().summary, "second");
}

TEST_F(SystemNotifierTest, APostAnsweredAfterTheKindMovedOnIsClosedAgain) {
  start();
  // Both go out before the service has answered the first.
  notifier->post({Kind::overLimit, "first", "b", {}});
  notifier->post({Kind::overLimit, "second", "b", {}});
  notifier->post({Kind::pickedUp, "cancelled at once", "b", {}});
  notifier->cancel(Kind::pickedUp);
  sync();
  ASSERT_EQ(server->notified.size(), 3u);
  EXPECT_EQ(server->closed, (std::vector<uint>{server->notified[0].id, server->notified[2].id}));
  notifier->cancel(Kind::overLimit);
  sync();
  EXPECT_EQ(server->closed.back(), server->notified[1].id);
}

TEST_F(SystemNotifierTest, CancelClosesTheShownNoticeOfThatKindOnly) {
  start();
  notifier->post({Kind::overLimit, "over", "b", {}});
  notifier->post({Kind::pickedUp, "picked", "b", {}});
  sync();
  notifier->cancel(Kind::overLimit);
  notifier->cancel(Kind::nightBefore);  // nothing of it: nothing to close
  sync();
  EXPECT_EQ(server->closed, std::vector<uint>{server->notified[0].id});
  notifier->cancel(Kind::overLimit);  // already closed: not closed twice
  sync();
  EXPECT_EQ(server->closed.size(), 1u);
}

TEST_F(SystemNotifierTest, FireDateInThePastOrNowShowsAtOnce) {
  start();
  notifier->post({Kind::nightBefore, "past", "b", at(17, 0, 0)});
  notifier->post({Kind::pickedUp, "now", "b", at(17, 59, 0)});
  sync();
  ASSERT_EQ(server->notified.size(), 2u);
  EXPECT_EQ(server->notified[0].summary, "past");
  EXPECT_EQ(server->notified[1].summary, "now");
}

TEST_F(SystemNotifierTest, AHeldNoticeShowsAtTheStartOfItsMinute) {
  start();
  notifier->post({Kind::nightBefore, "Trash goes out tomorrow", "b", at(18, 0, 30)});
  loop.advance(59.5);  // 17:59:59.5
  sync();
  EXPECT_TRUE(server->notified.empty());
  loop.advance(0.5);  // 18:00:00
  sync();
  ASSERT_EQ(server->notified.size(), 1u);
  EXPECT_EQ(lastShown().summary, "Trash goes out tomorrow");
  loop.advance(3600);
  sync();
  EXPECT_EQ(server->notified.size(), 1u);
}

TEST_F(SystemNotifierTest, AFireDateInTheCurrentMinuteShowsAtOnce) {
  start();
  loop.advance(70);  // 18:00:10
  notifier->post({Kind::nightBefore, "reminder", "b", at(18, 0, 30)});
  sync();
  EXPECT_EQ(server->notified.size(), 1u);
}

TEST_F(SystemNotifierTest, PostingAgainReplacesTheHeldNoticeAndCancelDropsIt) {
  start();
  notifier->post({Kind::nightBefore, "first", "b", at(18, 0, 0)});
  notifier->post({Kind::nightBefore, "second", "b", at(18, 0, 0)});
  notifier->post({Kind::pickupReady, "dropped", "b", at(18, 0, 0)});
  notifier->cancel(Kind::pickupReady);
  loop.advance(120);
  sync();
  ASSERT_EQ(server->notified.size(), 1u);
  EXPECT_EQ(lastShown().summary, "second");
  EXPECT_TRUE(server->closed.empty());
}

TEST_F(SystemNotifierTest, AHeldNoticeIsNeverEarlyWhenTheClockIsSetBack) {
  start();
  notifier->post({Kind::nightBefore, "reminder", "b", at(18, 0, 0)});
  loop.advance(30);
  shift = -600;  // the clock goes back ten minutes
  loop.advance(300);
  sync();
  EXPECT_TRUE(server->notified.empty());
  loop.advance(360);
  sync();
  EXPECT_EQ(server->notified.size(), 1u);
}

struct AnswerCase {
  Kind kind;
  const char* actionKey;
  NoticeAction action;
  bool bringsForward;
};

TEST_F(SystemNotifierTest, AnswersMapToTheirKindAndAction) {
  start();
  const AnswerCase cases[] = {
      {Kind::nightBefore, "default", NoticeAction::review, true},  // the body click
      {Kind::nightBefore, "skipThisWeek", NoticeAction::skipThisWeek, false},
      {Kind::nightBefore, "review", NoticeAction::review, true},
      {Kind::overLimit, "emptyNow", NoticeAction::emptyNow, true},
      {Kind::pickedUp, "somethingElse", NoticeAction::review, true},
  };
  for (const AnswerCase& c : cases) {
    answers.clear();
    broughtForward.clear();
    notifier->post({c.kind, "t", "b", {}});
    sync();
    server->invokeAction(lastShown().id, QString::fromLatin1(c.actionKey));
    ASSERT_TRUE(waitUntil([&] { return !answers.empty(); })) << c.actionKey;
    EXPECT_EQ(answers, (std::vector<Answer>{{c.kind, c.action}})) << c.actionKey;
    EXPECT_EQ(broughtForward.size(), c.bringsForward ? 1u : 0u) << c.actionKey;
  }
}

TEST_F(SystemNotifierTest, TheActivationTokenGoesWithTheAnswerThatBringsTheAppForward) {
  start();
  notifier->post({Kind::overLimit, "t", "b", {}});
  sync();
  server->sendActivationToken(lastShown().id, QStringLiteral("token-42"));
  server->invokeAction(lastShown().id, QStringLiteral("emptyNow"));
  ASSERT_TRUE(waitUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(broughtForward, std::vector<std::string>{"token-42"});
}

TEST_F(SystemNotifierTest, OnlyTheServicesAnswersAboutOurOwnNotificationsCount) {
  start();
  notifier->post({Kind::nightBefore, "t", "b", {}});
  sync();
  const uint ours = lastShown().id;
  // Another client on the bus sends a click that looks like the service's.
  QDBusConnection impostor =
      QDBusConnection::connectToBus(address, QStringLiteral("notify-impostor"));
  QDBusMessage fake =
      QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                 notificationService, QStringLiteral("ActionInvoked"));
  fake << ours << QStringLiteral("skipThisWeek");
  impostor.send(fake);
  roundTrip(impostor, appBus.baseService(), QStringLiteral("/"));
  // The service reports a click on another application's notification.
  server->invokeAction(ours + 100, QStringLiteral("review"));
  server->invokeAction(ours, QStringLiteral("default"));
  ASSERT_TRUE(waitUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, (std::vector<Answer>{{Kind::nightBefore, NoticeAction::review}}));
}

TEST_F(SystemNotifierTest, AServiceThatRestartedKnowsNothingOfOurEarlierIds) {
  start();
  notifier->post({Kind::overLimit, "before the restart", "b", {}});
  sync();
  const uint stale = lastShown().id;
  // The service restarts and numbers afresh: our old id now names another client's notification.
  server.reset();
  server = std::make_unique<testing::FakeNotificationServer>(
      QDBusConnection::connectToBus(address, QStringLiteral("notify-server-again")));
  QDBusMessage theirs = QDBusMessage::createMethodCall(
      notificationService, QStringLiteral("/org/freedesktop/Notifications"), notificationService,
      QStringLiteral("Notify"));
  theirs << QStringLiteral("Other") << uint(0) << QString() << QStringLiteral("theirs") << QString()
         << QStringList() << QVariantMap() << -1;
  QDBusPendingCallWatcher other(
      QDBusConnection::connectToBus(address, QStringLiteral("notify-impostor")).asyncCall(theirs));
  ASSERT_TRUE(waitUntil([&] { return other.isFinished(); }));
  ASSERT_EQ(lastShown().id, stale);

  server->invokeAction(stale, QStringLiteral("emptyNow"));
  notifier->cancel(Kind::overLimit);
  notifier->post({Kind::pickedUp, "after the restart", "b", {}});
  sync();
  server->invokeAction(lastShown().id, QStringLiteral("default"));
  ASSERT_TRUE(waitUntil([&] { return !answers.empty(); }));
  EXPECT_EQ(answers, (std::vector<Answer>{{Kind::pickedUp, NoticeAction::review}}));
  EXPECT_TRUE(server->closed.empty());  // theirs stays open
}

TEST_F(SystemNotifierTest, AnAnswerWithoutOnActionIsDropped) {
  start();
  notifier->onAction = nullptr;
  notifier->post({Kind::nightBefore, "t", "b", {}});
  sync();
  server->invokeAction(lastShown().id, QStringLiteral("skipThisWeek"));
  roundTrip(serverBus, appBus.baseService(), QStringLiteral("/"));
  EXPECT_TRUE(answers.empty());
}

TEST_F(SystemNotifierTest, ANotificationTheUserClosedIsNotClosedAgain) {
  start();
  notifier->post({Kind::pickedUp, "t", "b", {}});
  sync();
  server->closeByUser(lastShown().id);
  roundTrip(serverBus, appBus.baseService(), QStringLiteral("/"));
  notifier->cancel(Kind::pickedUp);
  sync();
  EXPECT_TRUE(server->closed.empty());
}

Task<void> markDone(Task<void> task, std::shared_ptr<bool> done) {
  co_await std::move(task);
  *done = true;
}

// Quitting waits on it, so the picked-up notice reaches the service before the process ends.
TEST_F(SystemNotifierTest, DeliveredWaitsForTheServicesAnswersButNoLongerThanItsBound) {
  auto deliveredNow = [this] {
    auto done = std::make_shared<bool>(false);
    spawn(loop, markDone(notifier->delivered(), done));
    loop.runUntilIdle();
    return done;
  };
  start();
  notifier->post({Kind::pickedUp, "picked", "b", {}});
  auto done = deliveredNow();
  ASSERT_TRUE(waitUntil([&] { return *done; }));
  EXPECT_EQ(server->notified.size(), 1u) << "shown before delivered() resumed";
  notifier->cancel(Kind::pickedUp);
  done = deliveredNow();
  ASSERT_TRUE(waitUntil([&] { return *done; }));
  EXPECT_EQ(server->closed.size(), 1u) << "closed before delivered() resumed";
  EXPECT_TRUE(*deliveredNow()) << "nothing on its way";

  server->answersNotify = false;
  notifier->post({Kind::pickedUp, "again", "b", {}});
  done = deliveredNow();
  sync();
  EXPECT_FALSE(*done) << "the service has not answered";
  loop.advance(SystemNotifier::deliveryWaitSeconds);
  loop.runUntilIdle();
  EXPECT_TRUE(*done) << "a service that hangs holds nothing up for longer";

  notifier.reset();
  server.reset();  // no service at all: the bus answers for it
  startNotifier(appBus);
  notifier->post({Kind::overLimit, "alone", "b", {}});
  done = deliveredNow();
  EXPECT_TRUE(waitUntil([&] { return *done; }));
}

// The user hears once that no service runs, not with every question the notifier asks.
TEST_F(SystemNotifierTest, AuthorizationIsTheServiceAnsweringAndItsAbsenceIsToldOnce) {
  const std::string line = std::string(SystemNotifier::noServiceLine) + "\n";
  for (bool serviceRuns : {false, true}) {
    notifier.reset();
    server.reset();
    if (serviceRuns) startServer();
    ::testing::internal::CaptureStderr();
    startNotifier(appBus);
    for (int question = 0; question < 2; ++question) {
      auto answer = std::make_shared<std::optional<bool>>();
      spawn(loop, storeAnswer(notifier->requestAuthorization(), answer));
      ASSERT_TRUE(waitUntil([&] { return answer->has_value(); }));
      EXPECT_EQ(answer->value(), serviceRuns);
    }
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(testing::occurrences(told, line), serviceRuns ? 0 : 1) << told;
  }
}

TEST_F(SystemNotifierTest, WithoutAServiceNothingFailsAndAuthorizationIsRefused) {
  startNotifier(appBus);
  auto answer = std::make_shared<std::optional<bool>>();
  spawn(loop, storeAnswer(notifier->requestAuthorization(), answer));
  ASSERT_TRUE(waitUntil([&] { return answer->has_value(); }));
  EXPECT_FALSE(answer->value());
  notifier->post({Kind::pickedUp, "t", "b", {}});
  notifier->cancel(Kind::pickedUp);
  sync();
  // A service that starts later gets the next post.
  startServer();
  notifier->post({Kind::overLimit, "later", "b", {}});
  sync();
  ASSERT_EQ(server->notified.size(), 1u);
  EXPECT_EQ(lastShown().summary, "later");
}

TEST_F(SystemNotifierTest, WithoutABusNothingFailsAndAuthorizationIsRefused) {
  startNotifier(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                              QStringLiteral("notify-nobus")));
  EXPECT_FALSE(notifier->isListening());
  auto answer = std::make_shared<std::optional<bool>>();
  spawn(loop, storeAnswer(notifier->requestAuthorization(), answer));
  ASSERT_TRUE(waitUntil([&] { return answer->has_value(); }));
  EXPECT_FALSE(answer->value());
  notifier->post({Kind::nightBefore, "t", "b", at(18, 0, 0)});
  loop.advance(120);
  notifier.reset();
  QDBusConnection::disconnectFromBus(QStringLiteral("notify-nobus"));
}

}  // namespace
}  // namespace bramblet
