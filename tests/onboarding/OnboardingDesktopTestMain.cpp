// The first run's real window under a private virtual desktop with a window manager: one
// Xvfb with openbox and a compositor per test process, up before the QApplication.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <memory>
#include <string>

#include "panel/controls/Typography.h"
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
  options.trayHost = false;
  options.windowManager = true;
  // BRAMBLET_TEST_SCALE=2: every window drawn at twice the size on a screen twice as large.
  const char* scale = std::getenv("BRAMBLET_TEST_SCALE");
  if (scale && std::string(scale) == "2") {
    options.width *= 2;
    options.height *= 2;
    setenv("QT_SCALE_FACTOR", "2", 1);
  }
  auto desktop = std::make_unique<bramblet::testing::VirtualDesktop>(options);
  desktop->exportEnvironment();
  bramblet::testing::virtualDesktop = desktop.get();
  int result = 0;
  {
    QApplication app(argc, argv);
    bramblet::Typography::registerFonts();
    result = RUN_ALL_TESTS();
  }
  bramblet::testing::virtualDesktop = nullptr;
  return result;
}
