// The real program on a private desktop: Xvfb, openbox, xcompmgr, trayer and a session bus,
// with a sandboxed home. Each test starts its own desktop; the test process itself opens no
// windows.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/AppWindows.h"
#include "support/ChildProcess.h"
#include "support/Eventually.h"
#include "support/TempDir.h"
#include "support/VirtualDesktop.h"

namespace bramblet::testing {
namespace {

using namespace std::chrono_literals;

constexpr int screenWidth = 1280;
constexpr int screenHeight = 800;

std::filesystem::path screenshotPath(const std::string& name) {
  const char* home = std::getenv("BRAMBLET_TEST_HOME");
  const auto folder = std::filesystem::path(home ? home : ".") / ".." / "screenshots";
  std::filesystem::create_directories(folder);
  return std::filesystem::weakly_canonical(folder / (name + ".png"));
}

// One desktop, one sandboxed home, and Bramblet running in it.
class Session {
 public:
  explicit Session(VirtualDesktop::Options options, std::string executable = BRAMBLET_EXECUTABLE)
      : desktop_(withDefaults(options)),
        windows_(desktop_.display()),
        executable_(std::move(executable)) {
    for (const char* folder : {"config", "cache", "data/Trash/files", "data/Trash/info"}) {
      std::filesystem::create_directories(home_ / folder);
    }
    std::filesystem::create_directories(home_ / "runtime");
    chmod((home_ / "runtime").c_str(), 0700);
  }
  ~Session() { app_.reset(); }

  std::map<std::string, std::string> environment() const {
    auto environment = desktop_.environment();
    environment["HOME"] = home_.path().string();
    environment["XDG_CONFIG_HOME"] = (home_ / "config").string();
    environment["XDG_CACHE_HOME"] = (home_ / "cache").string();
    environment["XDG_DATA_HOME"] = (home_ / "data").string();
    environment["XDG_RUNTIME_DIR"] = (home_ / "runtime").string();
    environment["BRAMBLET_HOME_TRASH_ONLY"] = "1";
    return environment;
  }

  void start() { app_ = std::make_unique<ChildProcess>(command(), environment()); }
  std::filesystem::path runtimeFolder() const { return home_ / "runtime"; }
  int launchAgain() const { return ChildProcess::run(command(), environment(), 10s); }
  bool isRunning() { return app_ && app_->isRunning(); }
  void stop() { app_->stop(); }

  const AppWindows& windows() const { return windows_; }
  // The can once the tray has stopped moving it.
  std::optional<Frame> restingCan() const {
    if (!eventually([&] { return windows().can().has_value(); })) return std::nullopt;
    std::optional<Frame> resting = windows().can();
    for (int i = 0; i < 20; ++i) {
      std::this_thread::sleep_for(100ms);
      const auto now = windows().can();
      if (now && resting && now->x == resting->x && now->y == resting->y) break;
      resting = now;
    }
    return resting;
  }
  bool panelShown() const { return windows().panel().has_value(); }

  bool click(int x, int y) const { return desktop_.click(x, y); }
  bool setTrayColours(const std::string& values) const {
    char manager[32];
    std::snprintf(manager, sizeof manager, "0x%lx", desktop_.selectionOwner("_NET_SYSTEM_TRAY_S0"));
    return ChildProcess::run({"xprop", "-id", manager, "-f", "_NET_SYSTEM_TRAY_COLORS", "32c",
                              "-set", "_NET_SYSTEM_TRAY_COLORS", values},
                             desktop_.environment()) == 0;
  }
  void startTrayHost() { desktop_.startTrayHost(); }
  // A shell command on this desktop (xdotool and the like); true when it succeeds.
  bool onDesktop(const std::string& command) const {
    return ChildProcess::run({"sh", "-c", command}, desktop_.environment(), 10s) == 0;
  }
  // The program's own files in the sandboxed home.
  std::filesystem::path configFile(const std::string& name) const {
    return home_ / "config/Bramblet" / name;
  }
  std::filesystem::path dataFile(const std::string& name) const {
    return home_ / "data/Bramblet" / name;
  }
  std::filesystem::path trashFiles() const { return home_ / "data/Trash/files"; }

  // Files put straight into the home Trash, as a file manager would.
  void trash(int count) const {
    for (int i = 0; i < count; ++i) {
      const std::string name = "file-" + std::to_string(i) + ".txt";
      std::ofstream(home_ / "data/Trash/files" / name) << "trashed\n";
      std::ofstream(home_ / "data/Trash/info" / (name + ".trashinfo"))
          << "[Trash Info]\nPath=/tmp/" << name << "\nDeletionDate=2026-01-05T10:00:00\n";
    }
  }

  // The screen now, and the mean lightness (0-255) of the opaque ink pixels inside `frame`
  // that differ from its corner (the bar).
  std::optional<QImage> screenshot(const std::string& name) const {
    const auto path = screenshotPath(name);
    if (!desktop_.screenshot(path)) return std::nullopt;
    QImage image(QString::fromStdString(path.string()));
    if (image.isNull()) return std::nullopt;
    return image;
  }

 private:
  static VirtualDesktop::Options withDefaults(VirtualDesktop::Options options) {
    options.sessionBus = true;
    options.windowManager = true;
    return options;
  }
  std::vector<std::string> command() const { return {executable_}; }

  VirtualDesktop desktop_;
  AppWindows windows_;
  std::string executable_;
  TempDir home_;
  std::unique_ptr<ChildProcess> app_;
};

VirtualDesktop::Options darkTopBar() {
  VirtualDesktop::Options options;
  options.trayColour = 0x2b2b2b;
  return options;
}

// The can's pixels that are not the bar's colour.
std::vector<QColor> inkPixels(const QImage& screen, const Frame& can) {
  const QColor bar = screen.pixelColor(can.x, can.y);
  std::vector<QColor> ink;
  for (int y = can.y; y < can.bottom(); ++y) {
    for (int x = can.x; x < can.x + can.width; ++x) {
      const QColor pixel = screen.pixelColor(x, y);
      if (std::abs(pixel.lightness() - bar.lightness()) > 60) ink.push_back(pixel);
    }
  }
  return ink;
}

TEST(Bramblet, TheCanAppearsAndClicksOnItAndElsewhereOpenAndCloseThePanelBelowIt) {
  Session session(darkTopBar());
  session.start();
  const auto can = session.restingCan();
  ASSERT_TRUE(can.has_value());
  EXPECT_EQ(can->y, 1);  // in the bar along the top edge
  // The icon's window can rest in the bar a moment before its picture is drawn.
  std::size_t ink = 0;
  EXPECT_TRUE(eventually([&] {
    const auto tray = session.screenshot("app-tray");
    ink = tray ? inkPixels(*tray, *can).size() : 0;
    return ink > 30;
  })) << "the can is drawn: "
      << ink << " ink pixels";

  ASSERT_TRUE(session.click(can->midX(), can->midY()));
  ASSERT_TRUE(eventually([&] { return session.panelShown(); }));
  const Frame panel = *session.windows().panel();
  EXPECT_EQ(panel.y, can->bottom() + 6);
  EXPECT_EQ(panel.x, std::min(can->midX() - 180, screenWidth - 360 - 8));
  session.screenshot("app-panel");

  ASSERT_TRUE(session.click(can->midX(), can->midY()));
  ASSERT_TRUE(eventually([&] { return !session.panelShown(); }));

  ASSERT_TRUE(session.click(can->midX(), can->midY()));
  ASSERT_TRUE(eventually([&] { return session.panelShown(); }));
  ASSERT_TRUE(session.click(300, 500));  // the bare desktop
  ASSERT_TRUE(eventually([&] { return !session.panelShown(); }));

  ASSERT_TRUE(session.click(can->midX(), can->midY()));
  ASSERT_TRUE(eventually([&] { return session.panelShown(); }));
  ASSERT_TRUE(session.click(panel.x + 180, panel.y + 240));  // inside the panel
  std::this_thread::sleep_for(500ms);
  EXPECT_TRUE(session.panelShown());
}

TEST(Bramblet, ThePictureChangesWhenItemsAreTrashed) {
  Session session(darkTopBar());
  session.start();
  const auto can = session.restingCan();
  ASSERT_TRUE(can.has_value());
  std::this_thread::sleep_for(500ms);
  const auto empty = session.screenshot("app-can-empty");
  ASSERT_TRUE(empty.has_value());

  session.trash(101);  // over the default limit of 100 items
  // Opening the panel reads the items at once.
  ASSERT_TRUE(session.click(can->midX(), can->midY()));
  ASSERT_TRUE(eventually([&] { return session.panelShown(); }));
  std::optional<QImage> overflowing;
  EXPECT_TRUE(eventually([&] {
    overflowing = session.screenshot("app-can-overflowing");
    return overflowing && inkPixels(*overflowing, *can).size() != inkPixels(*empty, *can).size();
  }));
}

TEST(Bramblet, ASecondLaunchOpensTheFirstOnesPanelAndEnds) {
  Session session(darkTopBar());
  // What a crashed run leaves behind: its socket (the kernel dropped its lock).
  std::ofstream(session.runtimeFolder() / "bramblet.socket") << "stale";
  session.start();
  ASSERT_TRUE(session.restingCan().has_value());
  EXPECT_FALSE(session.panelShown());
  EXPECT_EQ(session.launchAgain(), 0);
  EXPECT_TRUE(eventually([&] { return session.panelShown(); }));
  EXPECT_TRUE(session.isRunning());
}

TEST(Bramblet, ATrayThatStartsLaterStillTakesTheCan) {
  VirtualDesktop::Options options = darkTopBar();
  options.trayHost = false;
  Session session(options);
  session.start();
  std::this_thread::sleep_for(1500ms);
  EXPECT_FALSE(session.windows().can().has_value());
  session.startTrayHost();
  const auto can = session.restingCan();
  ASSERT_TRUE(can.has_value());
  ASSERT_TRUE(session.click(can->midX(), can->midY()));
  EXPECT_TRUE(eventually([&] { return session.panelShown(); }));
}

TEST(Bramblet, OnABarAlongTheBottomThePanelOpensAboveTheCan) {
  VirtualDesktop::Options options = darkTopBar();
  options.trayEdge = "bottom";
  Session session(options);
  session.start();
  const auto can = session.restingCan();
  ASSERT_TRUE(can.has_value());
  EXPECT_GT(can->y, screenHeight - 30);
  ASSERT_TRUE(session.click(can->midX(), can->midY()));
  ASSERT_TRUE(eventually([&] { return session.panelShown(); }));
  const Frame panel = *session.windows().panel();
  EXPECT_EQ(panel.bottom(), can->y - 6);
  session.screenshot("app-panel-bottom-bar");
}

// The mean colour of the can's ink.
QColor meanInk(const std::vector<QColor>& ink) {
  int red = 0, green = 0, blue = 0;
  for (const QColor& pixel : ink) {
    red += pixel.red();
    green += pixel.green();
    blue += pixel.blue();
  }
  const int n = std::max<int>(1, int(ink.size()));
  return QColor(red / n, green / n, blue / n);
}

TEST(Bramblet, TheCanTakesTheInkOfItsBar) {
  struct Case {
    const char* what;
    unsigned bar;
    // _NET_SYSTEM_TRAY_COLORS as the tray announces it, when it does.
    const char* trayColours;
    std::function<bool(const QColor&)> expected;
  };
  auto light = [](const QColor& ink) { return ink.lightness() > 160; };
  auto dark = [](const QColor& ink) { return ink.lightness() < 96; };
  const Case cases[] = {
      {"dark-bar", 0x2b2b2b, nullptr, light},
      {"light-bar", 0xeeeeee, nullptr, dark},
      {"blue-bar", 0x3a5f8f, nullptr, light},
      {"tray-foreground", 0x2b2b2b, "65535,0,0,65535,0,0,65535,0,0,65535,0,0",
       [](const QColor& ink) { return ink.red() > 150 && ink.green() < 60 && ink.blue() < 60; }},
  };
  for (const Case& c : cases) {
    VirtualDesktop::Options options;
    options.trayColour = c.bar;
    Session session(options);
    if (c.trayColours) {
      ASSERT_TRUE(session.setTrayColours(c.trayColours));
    }
    session.start();
    const auto can = session.restingCan();
    ASSERT_TRUE(can.has_value()) << c.what;
    QColor ink;
    EXPECT_TRUE(eventually([&] {
      const auto screen = session.screenshot(std::string("app-ink-") + c.what);
      if (!screen) return false;
      const auto pixels = inkPixels(*screen, *can);
      ink = meanInk(pixels);
      return pixels.size() >= 30 && c.expected(ink);
    })) << c.what
        << ": " << ink.name().toStdString();
  }
}

TEST(Bramblet, AnInstalledCopyRunsWithItsOwnResources) {
  TempDir prefix;
  ASSERT_EQ(ChildProcess::run(
                {CMAKE_COMMAND_PATH, "--install", BUILD_DIR, "--prefix", prefix.path().string()},
                {}, 120s),
            0);
  for (const char* installed :
       {"share/applications/bramblet.desktop", "share/icons/hicolor/scalable/apps/bramblet.svg",
        "share/bramblet/assets/images/MenuCanEmpty.svg", "share/bramblet/fonts/Inter-Regular.otf",
        "share/bramblet/fonts/IBMPlexMono-LICENSE.txt"}) {
    EXPECT_TRUE(std::filesystem::exists(prefix / installed)) << installed;
  }
  Session session(darkTopBar(), (prefix / "bin/bramblet").string());
  session.start();
  const auto can = session.restingCan();
  ASSERT_TRUE(can.has_value());
  std::optional<QImage> screen;
  EXPECT_TRUE(eventually([&] {
    screen = session.screenshot("app-installed");
    return screen && inkPixels(*screen, *can).size() > 30;
  })) << "the installed can picture is drawn";
}

// Ink pixels in the bar left of the can, where only the truck run draws.
std::size_t stripInk(const QImage& screen, const Frame& can) {
  return inkPixels(screen, Frame{can.x - 160, can.y, 150, can.height}).size();
}

TEST(Bramblet, APickupPlaysTheTruckRunOverTheBarAroundARealEmpty) {
  // The pickup is at the start of the next minute (UTC for both processes), so the check at
  // launch waits and the one a minute later, with the can long in the tray, empties.
  setenv("TZ", "UTC", 1);
  std::time_t now = std::time(nullptr);
  if (now % 60 >= 45) {
    std::this_thread::sleep_for(std::chrono::seconds(61 - now % 60));
    now = std::time(nullptr);
  }
  const std::time_t pickup = now - now % 60 + 60;
  std::tm utc{};
  gmtime_r(&pickup, &utc);
  Session session(darkTopBar());
  session.trash(3);
  std::filesystem::create_directories(session.configFile("").parent_path());
  std::ofstream(session.configFile("defaults.json"))
      << "{\"onboardingCompleted\": true, \"truckSounds\": false, \"pickupWeekday\": "
      << utc.tm_wday + 1 << ", \"pickupHour\": " << utc.tm_hour
      << ", \"pickupMinute\": " << utc.tm_min << "}";
  session.start();
  const auto can = session.restingCan();
  ASSERT_TRUE(can.has_value());
  // The can waits at the curb until the pickup, so the flies' small window may be out already;
  // the strip is the overlay across the whole bar.
  const auto strips = [&session] {
    std::vector<Frame> found;
    for (const Frame& overlay : session.windows().overlays()) {
      if (overlay.width == screenWidth) found.push_back(overlay);
    }
    return found;
  };
  EXPECT_TRUE(strips().empty());

  ASSERT_TRUE(eventually([&] { return !strips().empty(); }, 80s))
      << "the truck run starts a minute after the launch";
  ASSERT_EQ(strips().size(), 1u);
  EXPECT_EQ(strips()[0].y, 0);
  EXPECT_TRUE(eventually([&] { return session.windows().overlays().size() == 1; }))
      << "the flies leave while the truck runs";
  session.screenshot("app-pickup-truck");  // for people to look at
  EXPECT_TRUE(eventually([&] { return std::filesystem::is_empty(session.trashFiles()); }));
  EXPECT_TRUE(
      eventually([&] { return std::filesystem::exists(session.dataFile("receipts.json")); }));
  EXPECT_TRUE(eventually([&] { return session.windows().overlays().empty(); }, 20s))
      << "the strip is gone once the truck has left";
  const auto screen = session.screenshot("app-pickup-after");
  ASSERT_TRUE(screen);
  EXPECT_EQ(stripInk(*screen, *can), 0u);
  EXPECT_GT(inkPixels(*screen, *can).size(), 30u) << "the can is back in the tray";
}

constexpr const char* welcomeIsActive =
    "test \"$(xdotool getactivewindow getwindowname)\" = 'Welcome to Bramblet'";
constexpr const char* welcomeIsOpen = "xdotool search --onlyvisible --name '^Welcome to Bramblet$'";

// The screen once its texts and buttons have stopped changing after a key press: another screen
// of the first run has come and its entrance has played. Only the window's part below its
// pictures is compared: the menu-bar screen's demonstration above it loops for ever, still only
// for moments that two screenshots in a row can miss.
std::optional<QImage> nextStill(const Session& session, const QImage& before) {
  constexpr int textTop = 420;  // of the window centred on the screen
  auto texts = [](const QImage& screen) {
    return screen.copy(0, textTop, screen.width(), screen.height() - textTop);
  };
  std::optional<QImage> last;
  const bool settled = eventually([&] {
    std::optional<QImage> now = session.screenshot("app-first-run");
    const bool still = now && last && texts(*now) == texts(*last) && texts(*now) != texts(before);
    last = std::move(now);
    return still;
  });
  return settled ? last : std::nullopt;
}

TEST(Bramblet, AFirstRunOpensTheWelcomeInFrontAndDoneLeavesTheCanInTheTray) {
  Session session(darkTopBar());
  session.start();
  ASSERT_TRUE(eventually([&] { return session.onDesktop(welcomeIsActive); }));
  const auto can = session.restingCan();
  ASSERT_TRUE(can.has_value());

  // Return presses each screen's primary button: welcome, day, size, the check (which reads
  // the home Trash), found, the menu bar, all set ("Done").
  std::optional<QImage> screen = session.screenshot("app-first-run");
  ASSERT_TRUE(screen.has_value());
  for (int press = 0; press < 6; ++press) {
    SCOPED_TRACE(press);
    ASSERT_TRUE(session.onDesktop("xdotool key Return"));
    screen = nextStill(session, *screen);
    ASSERT_TRUE(screen.has_value()) << "the next screen shows";
  }
  ASSERT_TRUE(session.onDesktop("xdotool key Return"));
  EXPECT_TRUE(eventually([&] { return !session.onDesktop(welcomeIsOpen); }));
  EXPECT_TRUE(eventually([&] {
    std::ifstream defaults(session.configFile("defaults.json"));
    const std::string text((std::istreambuf_iterator<char>(defaults)), {});
    return text.find("\"onboardingCompleted\": true") != std::string::npos;
  }));
  EXPECT_TRUE(session.isRunning());
  ASSERT_TRUE(session.click(can->midX(), can->midY()));
  EXPECT_TRUE(eventually([&] { return session.panelShown(); }));
}

TEST(Bramblet, ClosingTheFirstRunEarlyKeepsTheCanAndItOpensAgainNextTime) {
  Session session(darkTopBar());
  session.start();
  ASSERT_TRUE(eventually([&] { return session.onDesktop(welcomeIsActive); }));
  ASSERT_TRUE(session.onDesktop("xdotool key alt+F4"));  // the window manager's close
  EXPECT_TRUE(eventually([&] { return !session.onDesktop(welcomeIsOpen); }));
  const auto can = session.restingCan();
  ASSERT_TRUE(can.has_value());
  EXPECT_TRUE(session.isRunning());
  session.stop();
  session.start();
  EXPECT_TRUE(eventually([&] { return session.onDesktop(welcomeIsActive); }));
}

TEST(Bramblet, ACompletedFirstRunOpensNoWindow) {
  Session session(darkTopBar());
  std::filesystem::create_directories(session.configFile("").parent_path());
  std::ofstream(session.configFile("defaults.json")) << "{\"onboardingCompleted\": true}";
  session.start();
  ASSERT_TRUE(session.restingCan().has_value());
  std::this_thread::sleep_for(500ms);
  EXPECT_FALSE(session.onDesktop(welcomeIsOpen));
}

// The mean lightness (0-255) of the screen inside `frame`.
int meanLightness(const QImage& screen, const Frame& frame) {
  long sum = 0;
  for (int y = frame.y; y < frame.bottom(); ++y) {
    for (int x = frame.x; x < frame.x + frame.width; ++x)
      sum += screen.pixelColor(x, y).lightness();
  }
  return int(sum / std::max(1L, long(frame.width) * (frame.bottom() - frame.y)));
}

TEST(Bramblet, OnADarkDesktopThePanelIsDark) {
  Session session(darkTopBar());
  ChildProcess portal({BRAMBLET_FAKE_PORTAL, "1"}, session.environment(), true);
  ASSERT_TRUE(portal.readyLine(10s)) << "the settings portal is there";
  session.start();
  ASSERT_TRUE(eventually([&] { return session.onDesktop(welcomeIsActive); }));
  const auto can = session.restingCan();
  ASSERT_TRUE(can.has_value());
  ASSERT_TRUE(session.click(can->midX(), can->midY()));
  ASSERT_TRUE(eventually([&] { return session.panelShown(); }));
  const Frame panel = *session.windows().panel();
  int lightness = 0;
  EXPECT_TRUE(eventually([&] {
    const auto screen = session.screenshot("app-panel-dark");  // the first run too, to look at
    lightness = screen ? meanLightness(*screen, panel) : 255;
    return lightness < 100;
  })) << lightness;
}

// Display numbers are reused at once when many desktops start and stop: a late client of one
// desktop (its compositor) reaching for the number that another desktop now holds is refused
// there, so a desktop without a compositor keeps having none.
TEST(TestDesktop, AClientOfAnotherDesktopCannotJoinIt) {
  VirtualDesktop::Options bare;
  bare.trayHost = false;
  bare.compositor = false;
  const VirtualDesktop other(bare), desktop(bare);
  auto lateClient = other.environment();
  lateClient["DISPLAY"] = desktop.display();
  EXPECT_EQ(ChildProcess::run({"xcompmgr", "-c"}, lateClient), 1) << "it cannot open the display";
  EXPECT_EQ(desktop.describeSelectionOwner("_NET_WM_CM_S0"), "nobody");
  EXPECT_EQ(ChildProcess::run({"xdotool", "getmouselocation"}, desktop.environment()), 0)
      << "the desktop's own clients still connect";
}

}  // namespace
}  // namespace bramblet::testing
