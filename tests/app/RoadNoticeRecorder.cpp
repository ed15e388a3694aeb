// The road's notification server: the test one, on the session bus it is given, writing each
// call it gets to a file as a line of tab-separated fields, so a test in another process can
// read what the program sent:
//   notify <id> <summary> <body> <action keys and labels, comma-separated>
//   close <id>
// A call of org.bramblet.Road.Invoke(id, key) on its object answers as the user would, with
// ActionInvoked from the service's own connection.
//
//   bramblet-road-notices LOG
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/platform/desktop/FakeNotificationServer.h"

namespace {

using bramblet::testing::FakeNotificationServer;

class Recorder : public FakeNotificationServer {
 public:
  Recorder(QDBusConnection bus, std::string log)
      : FakeNotificationServer(bus), log_(std::move(log)) {}

  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    if (message.interface() == QLatin1String("org.bramblet.Road") &&
        message.member() == QLatin1String("Invoke") && message.signature() == QLatin1String("us")) {
      invokeAction(message.arguments()[0].toUInt(), message.arguments()[1].toString());
      connection.send(message.createReply());
      return true;
    }
    const bool handled = FakeNotificationServer::handleMessage(message, connection);
    writeNew();
    return handled;
  }

 private:
  void writeNew() {
    std::ofstream out(log_, std::ios::app);
    for (; notifiedWritten_ < notified.size(); ++notifiedWritten_) {
      const Notification& n = notified[notifiedWritten_];
      out << "notify\t" << n.id << '\t' << n.summary.toStdString() << '\t' << n.body.toStdString()
          << '\t' << n.actions.join(',').toStdString() << '\n';
    }
    for (; closedWritten_ < closed.size(); ++closedWritten_)
      out << "close\t" << closed[closedWritten_] << '\n';
  }

  std::string log_;
  std::size_t notifiedWritten_ = 0;
  std::size_t closedWritten_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bramblet-road-notices LOG\n");
    return 2;
  }
  QCoreApplication application(argc, argv);
  Recorder recorder(QDBusConnection::sessionBus(), argv[1]);
  std::ofstream(argv[1], std::ios::app) << "ready\n";
  return application.exec();
}
