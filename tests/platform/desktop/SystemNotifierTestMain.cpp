// The notifier's tests: a QCoreApplication, and a session bus address where no bus listens,
// so nothing in the tests can reach the developer's own bus. Each test starts a private one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>
#include <string>

#include "support/SandboxGuard.h"

int main(int argc, char** argv) {
  bramblet::testing::requireSandbox();
  const char* home = std::getenv("BRAMBLET_TEST_HOME");
  const std::string nowhere =
      std::string("unix:path=") + (home ? home : "/nonexistent") + "/no-bus";
  setenv("DBUS_SESSION_BUS_ADDRESS", nowhere.c_str(), 1);
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
