/*
 * Runs the UI tests under one QApplication. The environment is set up first because Qt picks its
 * platform when the application is constructed, and the fonts are registered before any test runs.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "platform/core/Resources.h"
#include "platform/ui/Fonts.h"
#include "support/SandboxGuard.h"

int main(int argc, char** argv) {
  bramblet::testing::requireSandbox();
  // Discovery runs the binary without CTest's environment: default to offscreen rendering.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::string runtime = std::string(std::getenv("BRAMBLET_TEST_HOME")) + "/runtime";
  mkdir(runtime.c_str(), 0700);
  // The final 0 keeps an XDG_RUNTIME_DIR that is already set.
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 0);
  QApplication app(argc, argv);
  bramblet::ui::Fonts::registerBundled(bramblet::Resources::main());
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
