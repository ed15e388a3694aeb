#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <functional>
#include <memory>
#include <string>

#include "FirstRunBed.h"
#include "onboarding/OnboardingWindow.h"
#include "platform/desktop/QtRunLoop.h"
#include "platform/ui/UiTesting.h"
#include "tests/platform/desktop/DesktopTestEnvironment.h"

namespace bramblet::testing {
namespace {

using Screen = OnboardingModel::Screen;
using Check = OnboardingModel::FinderCheck;

// The window the window manager says is active (xdotool getactivewindow); 0 when none.
unsigned long activeWindow() {
  QProcess xdotool;
  xdotool.start("xdotool", {"getactivewindow"});
  if (!xdotool.waitForFinished(5000) || xdotool.exitCode() != 0) return 0;
  return xdotool.readAllStandardOutput().trimmed().toULong();
}

// As processEventsUntil, with room for a loaded machine: a fresh desktop's first window can take
// long to map.
bool eventually(const std::function<bool()>& done) {
  QDeadlineTimer deadline(20000);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Points of the screen in the X server's pixels.
int pixels(double points) { return static_cast<int>(points * qApp->devicePixelRatio()); }

QPoint screenCentre() { return QGuiApplication::primaryScreen()->availableGeometry().center(); }

bool pressKey(const char* key) { return QProcess::execute("xdotool", {"key", key}) == 0; }

// A first run on the virtual desktop in the window the application makes.
class OnboardingWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controller = bed.makeController([this](std::shared_ptr<OnboardingView> view) {
      auto window = std::make_unique<OnboardingWindow>(std::move(view), ui::testing::environment());
      host = &window->host();
      return window;
    });
    controller->onComplete = [this] {
      ++completions;
      controller.reset();  // as the application does, from inside the hook
    };
    controller->onClose = [this] {
      ++closes;
      controller.reset();
    };
  }

  // Waits until the screen is on display and its entrance has played.
  bool shows(Screen screen) {
    if (!processEventsUntil([&] { return controller && controller->view().shown() == screen; })) {
      return false;
    }
    settle(900);
    return true;
  }
  void screenshot(Screen screen) {
    const std::string scale = "@" + std::to_string(pixels(1)) + "x";
    virtualDesktop->screenshot(
        screenshotPath("first-run-window-" + OnboardingView::name(screen) + scale));
  }

  QtRunLoop loop;
  FirstRunBed bed{loop};
  std::shared_ptr<OnboardingWindowController> controller;
  QPointer<QWidget> host;
  int completions = 0;
  int closes = 0;
};

TEST_F(OnboardingWindowTest, OpensInFrontOfTheOtherWindowsAndDoneClosesIt) {
  QWidget other;
  other.setWindowTitle("Another program");
  other.setGeometry(200, 150, 600, 400);
  other.show();
  // A click makes it the active window, as the user's own work would be. (A loaded machine may
  // not map it in time; the first run must come to the front all the same.)
  if (eventually([&] { return other.windowHandle()->isExposed(); })) {
    settle(200);
    const QPoint inside = other.geometry().center();
    ASSERT_TRUE(virtualDesktop->click(pixels(inside.x()), pixels(inside.y())));
    eventually([&] { return other.isActiveWindow(); });
  }
  const QPoint centre = screenCentre();
  ASSERT_TRUE(virtualDesktop->movePointer(pixels(centre.x()), pixels(centre.y())));

  controller->showWindow();
  ASSERT_TRUE(eventually([&] { return host->isActiveWindow(); }));
  EXPECT_EQ(activeWindow(), static_cast<unsigned long>(host->winId()));
  EXPECT_EQ(host->size(), QSize(520, 480));
  EXPECT_EQ(host->windowTitle(), "Welcome to Bramblet");
  // Centred on the screen with the pointer; the window manager's title bar, unknown before the
  // window is shown, adds to its height below the place asked for.
  const QRect frame = host->frameGeometry();
  EXPECT_NEAR(frame.center().x(), centre.x(), 1);
  EXPECT_NEAR(frame.center().y(), centre.y(), (frame.height() - 480) / 2 + 1);

  // Return presses the primary button of each screen in turn.
  const Screen walk[] = {Screen::welcome, Screen::pickupDay, Screen::sizeLimit,
                         Screen::check,   Screen::found,     Screen::menuBar};
  for (Screen screen : walk) {
    SCOPED_TRACE(OnboardingView::name(screen));
    ASSERT_TRUE(shows(screen));
    screenshot(screen);
    ASSERT_TRUE(pressKey("Return"));
  }
  ASSERT_TRUE(shows(Screen::allSet));
  screenshot(Screen::allSet);
  for (Check outcome : {Check::denied(), Check::unavailable()}) {
    controller->model().step.set(OnboardingModel::Step::checkCan);
    controller->model().check.set(outcome);
    ASSERT_TRUE(shows(controller->model().screen()));
    screenshot(controller->model().screen());
  }
  controller->model().step.set(OnboardingModel::Step::allSet);
  ASSERT_TRUE(shows(Screen::allSet));

  ASSERT_TRUE(pressKey("Return"));  // "Done"
  ASSERT_TRUE(processEventsUntil([&] { return host.isNull(); }));
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(closes, 0);
  EXPECT_TRUE(bed.defaults->boolean(OnboardingModel::completedKey));
}

TEST_F(OnboardingWindowTest, ItsCloseButtonClosesItAndStoresNothing) {
  ASSERT_TRUE(virtualDesktop->movePointer(pixels(300), pixels(300)));
  controller->showWindow();
  ASSERT_TRUE(eventually([&] { return host->isActiveWindow(); }));
  settle(300);
  const QRect frame = host->frameGeometry();
  const QRect client = host->geometry();
  const int titleBar = client.top() - frame.top();
  ASSERT_GT(pixels(titleBar), 10) << "the window manager's title bar";

  // The close button is the last one at the right end of the title bar.
  ASSERT_TRUE(virtualDesktop->click(pixels(frame.right() - titleBar / 2.0),
                                    pixels(frame.top() + titleBar / 2.0)));
  ASSERT_TRUE(processEventsUntil([&] { return host.isNull(); }));
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(bed.defaults->boolean(OnboardingModel::completedKey));
}

}  // namespace
}  // namespace bramblet::testing
