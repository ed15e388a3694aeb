// The settings portal of a test desktop, on its session bus, answering the colour scheme it is
// given (0 no preference, 1 dark, 2 light); writes "ready" to fd 3 once it owns the name.
//
//   bramblet-fake-portal SCHEME
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusConnection>
#include <cstdio>
#include <cstdlib>

#include "tests/platform/desktop/FakeSettingsPortal.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bramblet-fake-portal SCHEME\n");
    return 2;
  }
  QCoreApplication app(argc, argv);
  bramblet::testing::FakeSettingsPortal portal(QDBusConnection::sessionBus(),
                                               uint(std::strtoul(argv[1], nullptr, 10)));
  const char ready[] = "ready\n";
  if (write(3, ready, sizeof ready - 1) < 0) std::perror("bramblet-fake-portal: fd 3");
  return app.exec();
}
