// A real window on a private X server: open a host, click its button with xdotool, see
// the state change, keep a screenshot in the build folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QWindow>
#include <cstdlib>
#include <string>

#include "SampleViews.h"
#include "UiTesting.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Host.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"
#include "support/SandboxGuard.h"

namespace {

// An Xvfb of our own on the first free display, stopped when this goes away.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    std::string fd = std::to_string(fds[1]);
    pid_ = fork();
    if (pid_ == 0) {
      // The server goes when the test does, even if the test crashes.
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      close(fds[0]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "800x600x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

VirtualDisplay* display = nullptr;

bool waitFor(const std::function<bool()>& condition, int milliseconds = 3000) {
  QElapsedTimer timer;
  timer.start();
  while (!condition()) {
    if (timer.elapsed() > milliseconds) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

int run(const QString& program, const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("DISPLAY", QString::fromStdString(display->name()));
  process.setProcessEnvironment(env);
  process.start(program, arguments);
  if (!process.waitForFinished(5000)) return -1;
  return process.exitCode();
}

TEST(UiWindow, AClickOnARealWindowChangesTheState) {
  using namespace bramblet::ui;
  int count = 0;
  Host* hostPointer = nullptr;
  Host host(
      [&] { return samples::counter(count, [&] { ++count, hostPointer->setNeedsRebuild(); }); },
      bramblet::ui::testing::environment(), {240, 140}, Host::Chrome::titled);
  hostPointer = &host;
  host.setWindowTitle("Bramblet window test");
  host.move(60, 60);
  host.show();
  ASSERT_TRUE(waitFor([&] { return host.windowHandle() && host.windowHandle()->isExposed(); }));

  auto button = Inspector(host.scene().tree()).label("Add one");
  ASSERT_TRUE(button);
  QPoint target = host.mapToGlobal(button->frame.center().toPoint());
  ASSERT_EQ(run("xdotool", {"mousemove", "--sync", QString::number(target.x()),
                            QString::number(target.y()), "click", "1"}),
            0);
  ASSERT_TRUE(waitFor([&] { return count == 1; }));
  ASSERT_TRUE(waitFor([&] { return bool(Inspector(host.scene().tree()).text("Count: 1")); }));

  QApplication::processEvents();
  std::string shot = std::string(BRAMBLET_TEST_OUTPUT_DIR) + "/ui-window.png";
  EXPECT_EQ(run("import", {"-window", "root", QString::fromStdString(shot)}), 0);
}

TEST(UiWindow, TimelinesDrawFramesOnlyWhileTheWindowIsShown) {
  using namespace bramblet::ui;
  int builds = 0;
  Host host(
      [&] {
        return TimelineView(1.0 / 30, false, [&](double) {
          ++builds;
          return Text("tick");
        });
      },
      bramblet::ui::testing::environment(), {100, 40}, Host::Chrome::titled);
  host.move(400, 60);
  host.show();
  ASSERT_TRUE(waitFor([&] { return host.windowHandle() && host.windowHandle()->isExposed(); }));
  int shown = builds;
  ASSERT_TRUE(waitFor([&] { return builds >= shown + 4; }, 1000));  // about 30 a second
  host.hide();
  QApplication::processEvents();
  int hidden = builds;
  QElapsedTimer pause;
  pause.start();
  while (pause.elapsed() < 150) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_EQ(builds, hidden);
}

// The panel's case in a real window: a view under a timeline of minutes starts an animation,
// and the window is unmapped and mapped again behind the toolkit's back (a window manager
// minimising and restoring it) on the way. Frames come at the display's pace, stop while the
// window cannot be seen and come back with it, up to the animation's end.
TEST(UiWindow, AnAnimationUnderASlowTimelineReachesItsEndAcrossAnUnexposedSpell) {
  using namespace bramblet::ui;
  bool on = false;
  Host host(
      [&] {
        return TimelineView(60, false, [&](double) {
          View knob = Circle().frame(20, 20).accessibilityLabel("knob");
          return ZStack(on ? Alignment::trailing : Alignment::leading,
                        {Rectangle().fill(Color::clear()), knob})
              .frame(100, 20);
        });
      },
      bramblet::ui::testing::environment(), {100, 20}, Host::Chrome::titled);
  host.move(60, 300);
  host.show();
  QWindow* window = host.windowHandle();
  ASSERT_TRUE(waitFor([&] { return window && window->isExposed(); }));
  // Painted, and the minute's frame scheduled.
  ASSERT_TRUE(waitFor([&] { return host.scene().environment().windowVisible; }));
  for (int turn = 0; turn < 10; ++turn) QApplication::processEvents();
  auto knobX = [&] { return Inspector(host.scene().tree()).label("knob")->frame.x(); };
  const QString id = QString::number(host.winId());

  // Long enough that the unmapping lands half-way even on a busy machine.
  host.withAnimation(Animation::linear(2), [&] { on = true; });
  ASSERT_TRUE(waitFor([&] { return knobX() > 4; }));
  ASSERT_EQ(run("xdotool", {"windowunmap", "--sync", id}), 0);
  ASSERT_TRUE(waitFor([&] { return !window->isExposed(); }));
  QElapsedTimer away;
  away.start();
  while (away.elapsed() < 2'100) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_LT(knobX(), 80) << "no frames while unmapped";
  ASSERT_EQ(run("xdotool", {"windowmap", "--sync", id}), 0);
  EXPECT_TRUE(waitFor([&] { return knobX() == 80; }, 1000));
}

}  // namespace

int main(int argc, char** argv) {
  bramblet::testing::requireSandbox();
  ::testing::InitGoogleTest(&argc, argv);
  // Discovery only lists the tests: no X server for that.
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  VirtualDisplay xvfb;
  if (xvfb.name().empty()) {
    std::fprintf(stderr, "Xvfb could not be started (scripts/install-deps installs it)\n");
    return 1;
  }
  display = &xvfb;
  setenv("DISPLAY", xvfb.name().c_str(), 1);
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  QApplication app(argc, argv);
  bramblet::ui::Fonts::registerBundled(bramblet::Resources::main());
  return RUN_ALL_TESTS();
}
