// Real windows under a private virtual desktop: one Xvfb with a tray host, a compositor and a
// session bus per test process, up before the QApplication and down after it.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstring>
#include <memory>

#include "support/SandboxGuard.h"
#include "support/VirtualDesktop.h"
#include "tests/platform/desktop/DesktopTestEnvironment.h"

namespace bramblet::testing {
VirtualDesktop* virtualDesktop = nullptr;
}

int main(int argc, char** argv) {
  bramblet::testing::requireSandbox();
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();

  bramblet::testing::VirtualDesktop::Options options;
  options.sessionBus = true;
  auto desktop = std::make_unique<bramblet::testing::VirtualDesktop>(options);
  desktop->exportEnvironment();
  bramblet::testing::virtualDesktop = desktop.get();
  int result = 0;
  {
    QApplication app(argc, argv);
    result = RUN_ALL_TESTS();
  }
  bramblet::testing::virtualDesktop = nullptr;
  return result;
}
