// bramblet: the can in the tray that takes the Trash out once a week.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/DesktopAppServices.h"
#include "platform/core/FreedMemory.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/desktop/TerminationSignals.h"
#include "shell/AppDelegate.h"

namespace {

// X11 through xcb whenever an X display is there, Wayland sessions included (XWayland): the
// tray, the panel's placement and the outside clicks all need X.
bool chooseDisplay() {
  if (std::getenv("QT_QPA_PLATFORM")) return true;
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::fprintf(stderr,
                 "bramblet: there is no X display (DISPLAY is not set); `make run` starts a "
                 "test desktop of its own\n");
    return false;
  }
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (!chooseDisplay()) return 1;
  bramblet::FreedMemory::fixThresholds();
  QApplication application(argc, argv);
  QApplication::setApplicationName("Bramblet");
  QApplication::setDesktopFileName("bramblet");
  // The can stays in the tray with no window open.
  QApplication::setQuitOnLastWindowClosed(false);

  bramblet::SingleInstance instance;
  std::string failure;
  if (!instance.acquire(&failure)) {
    if (!failure.empty()) {
      std::fprintf(stderr, "bramblet: %s\n", failure.c_str());
      return 1;
    }
    // Already running: that one opens its panel instead.
    if (instance.askToOpenPanel()) return 0;
    std::fprintf(stderr, "bramblet: another Bramblet is running but did not answer\n");
    return 1;
  }

  bramblet::DesktopAppServices services;
  auto delegate = std::make_shared<bramblet::AppDelegate>(services);
  bramblet::TerminationSignals terminationSignals([&delegate] { delegate->quit(); });
  instance.onOpenPanelRequest = [&delegate] {
    if (const auto& controller = delegate->statusItemController()) controller->openPanel();
  };
  delegate->applicationDidFinishLaunching();
  return application.exec();
}
