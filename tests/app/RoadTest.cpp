// The installed program as a user meets it over a week: on a desktop of its own (Xvfb, openbox,
// trayer, xcompmgr, a session bus and a notification server that records what it is sent), in
// the sandbox `make run` uses, with a Trash of really trashed files, started at chosen wall
// times (libfaketime) and driven by clicks and keys (xdotool). Screenshots of every step go to
// the build folder's screenshots/road-*.png.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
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
namespace fs = std::filesystem;

// The pickup test takes an overlay for the truck's strip only if it starts at y 0 and is exactly
// this wide.
constexpr int screenWidth = 1280;

// What a shell command prints (its first 64 KB).
std::string output(const std::string& command) {
  // The exit status is dropped, so a command that fails or cannot be started shows up as whatever
  // it printed, often empty text. The limit is checked before each append, so a long output ends
  // within one buffer of 64 KB.
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0 && text.size() < 65536) {
      text.append(buffer, n);
    }
    pclose(pipe);
  }
  return text;
}

// A file that cannot be opened reads as empty text, so a test can poll for one that the program
// has yet to write.
std::string fileText(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// With exceptions turned off, a missing or half-written file gives a discarded value instead of
// throwing. It is neither an array nor an object, so the polls that check the type simply try
// again.
nlohmann::json jsonFile(const fs::path& path) {
  return nlohmann::json::parse(fileText(path), nullptr, false);
}

struct Notice {
  unsigned id = 0;
  std::string summary, body, actions;
};

// The sandboxed home of one road: its Trash and the program's own files.
class Home {
 public:
  // Both folders must be there from the start: trash() writes straight into them, and
  // trashedCount() throws if the files folder is missing.
  Home() {
    fs::create_directories(trash_ / "files");
    fs::create_directories(trash_ / "info");
  }
  const fs::path& path() const { return home_; }
  fs::path defaults() const { return home_ / ".config/Bramblet/defaults.json"; }
  fs::path data(const std::string& name) const { return home_ / ".local/share/Bramblet" / name; }
  fs::path trashFiles() const { return trash_ / "files"; }

  // This replaces the whole file and merges nothing, so the tests call it before start(), when the
  // program has no settings of its own to lose.
  void writeDefaults(const nlohmann::json& values) const {
    fs::create_directories(defaults().parent_path());
    std::ofstream(defaults()) << values.dump();
  }
  nlohmann::json readDefaults() const { return jsonFile(defaults()); }
  void writeData(const std::string& name, const nlohmann::json& document) const {
    fs::create_directories(data(name).parent_path());
    std::ofstream(data(name)) << document.dump();
  }

  // Trashed the freedesktop.org way: the info file first, then the file moved in.
  void trash(const std::string& name, std::size_t bytes, const std::string& deletedAt) const {
    std::ofstream(trash_ / "info" / (name + ".trashinfo"))
        << "[Trash Info]\nPath=" << (home_ / "Documents" / name).string()
        << "\nDeletionDate=" << deletedAt << "\n";
    const fs::path original = home_ / "Documents" / name;
    fs::create_directories(original.parent_path());
    // The file gets its full size outside the Trash and is then renamed into it, so a running
    // program sees either no file or a complete one. Both folders lie under the same temporary
    // home, where a rename is a single step.
    std::ofstream(original) << std::string(bytes, 'x');
    fs::rename(original, trash_ / "files" / name);
  }

 private:
  // The two paths below are initialised from this directory, so it has to be declared first.
  TempDir dir_;
  fs::path home_ = dir_.path() / "home";
  fs::path trash_ = home_ / ".local/share/Trash";
};

// What the test desktop offers.
struct Surroundings {
  // The defaults describe a complete desktop, so a test names only what it takes away, as in
  // {.compositor = false}.
  bool trayHost = true;
  bool compositor = true;
  bool notificationServer = true;
  bool writableHome = true;
  bool screenReader = false;  // the accessibility bus, turned on as a screen reader does
};

// One accessible object as a screen reader reaches it.
struct Accessible {
  int depth = 0;
  std::string role, name;
};

// One test desktop, one home, and the installed program started in them at chosen wall times.
class Road {
 public:
  Road() : Road(Surroundings{}) {}
  // The desktop has to be up before its display name can be passed on to the window finder. The
  // notification server comes next, so that it is already recording when a test starts the
  // program.
  explicit Road(Surroundings surroundings)
      : desktop_(desktopOptions(surroundings)),
        windows_(desktop_.display()),
        writableHome_(surroundings.writableHome),
        screenReader_(surroundings.screenReader) {
    if (surroundings.notificationServer) {
      notices_ = std::make_unique<ChildProcess>(
          std::vector<std::string>{ROAD_NOTICE_RECORDER, noticeLog().string()},
          desktop_.environment());
      // The recorder writes "ready" as its first line once its server object exists. Until then
      // the log is missing or empty, and both read as "not yet".
      if (!eventually([&] { return fileText(noticeLog()).starts_with("ready"); })) {
        throw std::runtime_error("the notification server did not start");
      }
    }
    if (surroundings.screenReader) startAccessibilityBus();
  }
  ~Road() { stop(); }

  Home home;

  // Starts the installed program with the wall clock at `wallTime` (UTC, "2026-12-22 06:59:30").
  void start(const std::string& wallTime) {
    // The new process is created before the assignment drops the old one. A restart therefore
    // needs stop() first, or the new process would meet the running one and act as a second
    // launch.
    app_ = std::make_unique<ChildProcess>(command(), environment(wallTime));
  }
  void stop() { app_.reset(); }
  bool isRunning() { return app_ && app_->isRunning(); }
  // Runs the same command in the same home and on the same bus, waits for it and returns its exit
  // code. The process held in app_ is left alone, so a test can check that it goes on.
  int launchAgain(const std::string& wallTime) const {
    return ChildProcess::run(command(), environment(wallTime), 20s);
  }
  std::string log() const { return fileText(appLog()); }

  const AppWindows& windows() const { return windows_; }
  // Who holds the compositing manager's selection, as a failure message tells it.
  std::string compositorOwner() const { return desktop_.describeSelectionOwner("_NET_WM_CM_S0"); }
  // The can may still move while the tray lays itself out. After it first appears, its position is
  // sampled every 100 ms until two samples in a row agree: x 1200, 1180, 1180 ends with 1180.
  // After 20 samples, about two seconds, the latest one is returned as it is, so callers must
  // still check for an empty result.
  std::optional<Frame> restingCan() const {
    if (!eventually([&] { return windows_.can().has_value(); }, 60s)) return std::nullopt;
    std::optional<Frame> resting = windows_.can();
    for (int i = 0; i < 20; ++i) {
      std::this_thread::sleep_for(100ms);
      const auto now = windows_.can();
      if (now && resting && now->x == resting->x && now->y == resting->y) break;
      resting = now;
    }
    return resting;
  }
  bool panelShown() const { return windows_.panel().has_value(); }
  // The mapped window with this title, from the X server (client area, X coordinates).
  std::optional<Frame> windowNamed(const std::string& title) const {
    // The title is put between single quotes for the shell and must not contain one itself.
    // xdotool prints one window id per line, and the first is used.
    const std::string id = output(onDesktop("xdotool search --onlyvisible --name '" + title + "'"));
    if (id.empty()) return std::nullopt;
    const std::string first = id.substr(0, id.find('\n'));
    const std::string info = output(onDesktop("xwininfo -id " + first));
    // Finds the label and lets stoi skip the spaces after it, so "Width: 560" gives 560. A missing
    // label gives -1. That is how a window that closed between the two commands ends as nullopt at
    // the width check below.
    auto field = [&](const std::string& name) {
      const auto at = info.find(name);
      return at == std::string::npos ? -1 : std::stoi(info.substr(at + name.size()));
    };
    Frame frame{field("Absolute upper-left X:"), field("Absolute upper-left Y:"), field("Width:"),
                field("Height:")};
    if (frame.width <= 0) return std::nullopt;
    return frame;
  }
  std::string activeWindowName() const {
    // The text ends with the newline xdotool prints, so compare its start and not the whole
    // string.
    return output(onDesktop("xdotool getactivewindow getwindowname"));
  }

  bool click(int px, int py) const { return desktop_.click(px, py); }
  bool movePointer(int px, int py) const { return desktop_.movePointer(px, py); }
  bool key(const std::string& keys) const {
    return ChildProcess::run({"xdotool", "key", keys}, desktop_.environment()) == 0;
  }
  std::optional<QImage> screenshot(const std::string& name) const {
    const char* testHome = std::getenv("BRAMBLET_TEST_HOME");
    // The folder is a sibling of the test home, or of the working directory when the variable is
    // unset. weakly_canonical resolves the ".." and accepts a picture that does not exist yet.
    // Polls reuse one name, so the picture left behind is the last one taken.
    const fs::path folder = fs::path(testHome ? testHome : ".") / ".." / "screenshots";
    fs::create_directories(folder);
    const fs::path png = fs::weakly_canonical(folder / ("road-" + name + ".png"));
    if (!desktop_.screenshot(png)) return std::nullopt;
    QImage image(QString::fromStdString(png.string()));
    if (image.isNull()) return std::nullopt;
    return image;
  }

  // The whole log is read again on each call, so the result holds what the recorder has written up
  // to now, oldest first.
  std::vector<Notice> notices() const {
    std::vector<Notice> found;
    std::istringstream lines(fileText(noticeLog()));
    for (std::string line; std::getline(lines, line);) {
      std::vector<std::string> fields;
      std::istringstream split(line);
      for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
      // The field count is checked before the id is parsed, so the "ready" and "close" lines never
      // reach stoul.
      if (fields.size() == 5 && fields[0] == "notify") {
        found.push_back({unsigned(std::stoul(fields[1])), fields[2], fields[3], fields[4]});
      }
    }
    return found;
  }
  // The search is case-sensitive and returns the oldest match, so the words have to be ones that
  // no earlier notice contains.
  std::optional<Notice> noticeAbout(const std::string& words) const {
    for (const Notice& notice : notices()) {
      if (notice.summary.find(words) != std::string::npos ||
          notice.body.find(words) != std::string::npos) {
        return notice;
      }
    }
    return std::nullopt;
  }
  std::string noticeLogText() const { return fileText(noticeLog()); }
  // The program's accessible objects, as a screen reader finds them.
  std::vector<Accessible> accessibleTree() const {
    std::vector<Accessible> found;
    std::istringstream lines(output(onDesktop("/usr/bin/python3 " ROAD_SCREEN_READER " Bramblet")));
    for (std::string line; std::getline(lines, line);) {
      // Each line is depth, role and name. The name is everything after the second tab. On a line
      // without tabs, npos + 1 wraps to 0, the second search fails as well, and the line is
      // skipped before stoi sees it.
      const auto tab = line.find('\t'), second = line.find('\t', tab + 1);
      if (second == std::string::npos) continue;
      found.push_back({std::stoi(line.substr(0, tab)), line.substr(tab + 1, second - tab - 1),
                       line.substr(second + 1)});
    }
    return found;
  }
  bool closed(unsigned id) const {
    // The newline after the number keeps id 1 from matching a line that closes id 12.
    return fileText(noticeLog()).find("close\t" + std::to_string(id) + "\n") != std::string::npos;
  }
  // The user answers a notification (ActionInvoked from the server's own connection).
  bool answer(unsigned id, const std::string& actionKey) const {
    // The recorder replies only after it has invoked the action, and --print-reply makes dbus-send
    // wait for that. True means that the answer was passed on, not that the program has acted on
    // it, so the tests poll for the effect.
    return ChildProcess::run(
               {"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.Notifications",
                "/org/freedesktop/Notifications", "org.bramblet.Road.Invoke",
                "uint32:" + std::to_string(id), "string:" + actionKey},
               desktop_.environment()) == 0;
  }

 private:
  // This is static because it runs in the constructor's initialiser list, before the members
  // exist. The session bus and the window manager are always on, since the recorder and the
  // keyboard focus depend on them.
  static VirtualDesktop::Options desktopOptions(const Surroundings& surroundings) {
    VirtualDesktop::Options options;
    options.sessionBus = true;
    options.windowManager = true;
    options.trayColour = 0x2b2b2b;
    options.trayHost = surroundings.trayHost;
    options.compositor = surroundings.compositor;
    return options;
  }
  // The logs live outside the home, so the program's output is still kept when the home is mounted
  // read-only.
  fs::path noticeLog() const { return dir_.path() / "notices.log"; }
  fs::path appLog() const { return dir_.path() / "bramblet.log"; }
  // A shell command line that runs `command` on the desktop (its display, cookie and bus).
  std::string onDesktop(const std::string& command) const {
    // Each value is wrapped in single quotes, so none may contain one. The env prefix covers one
    // simple command, not a pipeline. Error output is discarded, and callers recognise a failure
    // by the missing text.
    std::string line = "env";
    for (const auto& [name, value] : desktop_.environment()) {
      line += " " + name + "='" + value + "'";
    }
    return line + " " + command + " 2>/dev/null";
  }
  // at-spi2-core's bus on the desktop's session bus, with IsEnabled set as a screen reader
  // sets it when it starts.
  void startAccessibilityBus() {
    accessibilityBus_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{ROAD_ACCESSIBILITY_BUS_LAUNCHER, "--launch-immediately"},
        desktop_.environment());
    // The launcher needs a moment to take its name on the bus, so the property is set again and
    // again until a call succeeds.
    const bool enabled = eventually([&] {
      return ChildProcess::run(
                 {"dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                  "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                  "string:IsEnabled", "variant:boolean:true"},
                 desktop_.environment()) == 0;
    });
    if (!enabled) throw std::runtime_error("the accessibility bus did not start");
  }
  // The sandbox of `make run`, the program's output kept; sh and the sandbox exec, so the
  // process started is the program itself. A read-only home is a read-only bind mount of it in
  // a mount namespace of the program's own.
  std::vector<std::string> command() const {
    std::vector<std::string> command;
    if (!writableHome_) {
      // With sh -c, the first argument after the script becomes $0, here the home, and the rest
      // becomes "$@", here the command appended below. The private propagation keeps the read-only
      // mount inside the new namespace, so the test itself can still write to the home and count
      // its files.
      command = {"unshare",
                 "--mount",
                 "--propagation",
                 "private",
                 "sh",
                 "-c",
                 "mount --bind -o ro \"$0\" \"$0\" && exec \"$@\"",
                 home.path().string()};
    }
    // In this inner shell $0 is the sandbox and "$@" is the home and the program, so what finally
    // runs is the sandbox with those two arguments. Output is appended, so the log covers second
    // launches and restarts too.
    for (const char* part :
         {"sh", "-c", "exec \"$0\" \"$@\" >>\"$BRAMBLET_ROAD_LOG\" 2>&1", ROAD_SANDBOX}) {
      command.push_back(part);
    }
    command.push_back(home.path().string());
    command.push_back(ROAD_PREFIX "/bin/bramblet");
    return command;
  }
  std::map<std::string, std::string> environment(const std::string& wallTime) const {
    // The changes go into a copy of the desktop's environment, so the shifted clock reaches the
    // program but not xdotool, dbus-send or the other helpers.
    auto environment = desktop_.environment();
    environment["BRAMBLET_ROAD_LOG"] = appLog().string();
    environment["TZ"] = "UTC";
    environment["LD_PRELOAD"] = ROAD_FAKETIME_LIBRARY;
    // The "@" makes the clock start at this moment and run on from there; without it the time
    // would stand still and no pickup would ever come due. TZ above makes the text count as UTC.
    environment["FAKETIME"] = "@" + wallTime;
    // Timers keep real time; only the wall clock starts at the chosen moment.
    environment["FAKETIME_DONT_FAKE_MONOTONIC"] = "1";
    // Qt reads the bus's IsEnabled only once it has a reason to look.
    if (screenReader_) environment["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1";
    return environment;
  }

  // Members are destroyed in reverse order, so the program goes first, then the notification
  // server and the accessibility bus, then the desktop they run on, and last this directory with
  // their logs.
  TempDir dir_;
  VirtualDesktop desktop_;
  AppWindows windows_;
  bool writableHome_;
  bool screenReader_;
  std::unique_ptr<ChildProcess> accessibilityBus_;
  std::unique_ptr<ChildProcess> notices_;
  std::unique_ptr<ChildProcess> app_;
};

// The can's pixels that differ from the bar beneath it.
std::size_t canInk(const QImage& screen, const Frame& can) {
  // The frame's top left pixel stands for the bar, so the can must leave that corner undrawn.
  // Lightness runs from 0 to 255: on a bar of 0x2b2b2b, lightness 43, a pixel counts as ink from
  // 104 upwards.
  const QColor bar = screen.pixelColor(can.x, can.y);
  std::size_t ink = 0;
  for (int py = can.y; py < can.bottom(); ++py) {
    for (int px = can.x; px < can.x + can.width; ++px) {
      if (std::abs(screen.pixelColor(px, py).lightness() - bar.lightness()) > 60) ++ink;
    }
  }
  return ink;
}

bool samePixels(const QImage& a, const QImage& b, const Frame& area) {
  // The comparison is exact, so a single changed pixel makes the areas differ. Cropping first
  // keeps changes elsewhere on the screen out of it.
  return a.copy(area.x, area.y, area.width, area.height) ==
         b.copy(area.x, area.y, area.width, area.height);
}

std::size_t trashedCount(const Home& home) {
  // Counts only the top level of the files folder, so a trashed folder would count once, and the
  // info files are left out.
  return std::distance(fs::directory_iterator(home.trashFiles()), fs::directory_iterator());
}

// The settings of someone on the route since before last Tuesday's pickup (15 December 2026,
// 07:00, in seconds since 1 January 2001): Tuesdays at 07:00, no sounds.
nlohmann::json onTheRoute() {
  // 15 December 2026 is 9479 days after 1 January 2001: 9479 x 86400 + 7 x 3600 = 819010800. With
  // that pickup handled, the next one falls on 22 December at 07:00, which the pickup tests start
  // around. The completed flag keeps the first run from opening.
  return {{"onboardingCompleted", true},
          {"truckSounds", false},
          {"lastHandledPickup", {{"$date", 819010800.0}}}};
}

// Wall times of the road's week (UTC): Thursday 17 December 2026 to Tuesday the 29th.
constexpr const char* thursday = "2026-12-17 10:00:00";

// Return moves through the screens, and clicks are used only to choose a day and a size. Each
// choice is checked in the defaults file straight away, so the program has to save it on the click
// and not at the end.
TEST(Road, FirstLaunchWalksThroughTheFirstRunAndEmptiesNothing) {
  Road road;
  road.home.trash("notes.txt", 1200, "2026-12-15T09:00:00");
  road.home.trash("photo.jpg", 250000, "2026-12-16T18:30:00");
  road.start(thursday);
  std::optional<Frame> window;
  ASSERT_TRUE(eventually(
      [&] { return (window = road.windowNamed("Welcome to Bramblet")).has_value(); }, 60s));
  EXPECT_TRUE(eventually([&] {
    return road.activeWindowName().starts_with("Welcome to Bramblet");
  })) << "the first run is in front";
  std::this_thread::sleep_for(1s);
  road.screenshot("1-welcome");
  ASSERT_TRUE(road.key("Return"));

  // Offsets in the window's content area of the day and size chips' centres.
  auto choose = [&](int px, int py) { return road.click(window->x + px, window->y + py); };
  std::this_thread::sleep_for(1500ms);
  road.screenshot("1-pickup-day");
  // The chips are 48 apart from x 96 with their centres 20 in, so Wednesday, at index 2, is at 96
  // + 96 + 20 = 212 and Tuesday at 164. The row starts on Monday, while the stored weekday counts
  // from Sunday as 1, hence 4 and 3. Choosing Wednesday first shows that the clicks arrive, even
  // if Tuesday was already selected.
  ASSERT_TRUE(choose(96 + 48 * 2 + 20, 279 + 20));  // Wednesday
  EXPECT_TRUE(eventually([&] { return road.home.readDefaults().value("pickupWeekday", 0) == 4; }));
  ASSERT_TRUE(choose(96 + 48 * 1 + 20, 279 + 20));  // Tuesday
  EXPECT_TRUE(eventually([&] { return road.home.readDefaults().value("pickupWeekday", 0) == 3; }));
  std::this_thread::sleep_for(500ms);
  road.screenshot("1-pickup-day-tuesday");
  ASSERT_TRUE(road.key("Return"));

  std::this_thread::sleep_for(1500ms);
  // These chips are 84 apart with their centres 38 in: index 2 is at 96 + 168 + 38 = 302 and index
  // 1 at 218. Again another value is chosen first, so that the second click has something to
  // change.
  ASSERT_TRUE(choose(96 + 84 * 2 + 38, 296 + 20));  // 10 GB
  EXPECT_TRUE(eventually([&] { return road.home.readDefaults().value("sizeLimitGB", 0) == 10; }));
  ASSERT_TRUE(choose(96 + 84 * 1 + 38, 296 + 20));  // 5 GB
  EXPECT_TRUE(eventually([&] { return road.home.readDefaults().value("sizeLimitGB", 0) == 5; }));
  std::this_thread::sleep_for(500ms);
  road.screenshot("1-size-limit");

  // Each Return comes before the screenshot, so the name is that of the screen just reached.
  for (const char* screen : {"check", "found", "menu-bar", "all-set"}) {
    ASSERT_TRUE(road.key("Return"));
    std::this_thread::sleep_for(1500ms);
    road.screenshot(std::string("1-") + screen);
  }
  ASSERT_TRUE(road.key("Return"));  // "Done"
  EXPECT_TRUE(eventually([&] { return !road.windowNamed("Welcome to Bramblet").has_value(); }));
  const auto can = road.restingCan();
  ASSERT_TRUE(can.has_value()) << "the can is in the tray";
  road.screenshot("1-done");
  const auto defaults = road.home.readDefaults();
  EXPECT_TRUE(defaults.value("onboardingCompleted", false));
  EXPECT_EQ(defaults.value("pickupWeekday", 0), 3);
  // The fallbacks are the expected values, so these two lines accept a file without the keys and
  // fail only if another time was stored.
  EXPECT_EQ(defaults.value("pickupHour", 7), 7);
  EXPECT_EQ(defaults.value("pickupMinute", 0), 0);
  EXPECT_EQ(trashedCount(road.home), 2u) << "nothing was emptied";
  EXPECT_TRUE(road.isRunning());
}

// The program starts with an empty Trash, and that picture is the baseline. Files are added only
// afterwards, so the change in the can has to come from the running program's own reading of the
// Trash.
TEST(Road, ItemsTrashedWhileItRunsFillTheCanAndShowInThePanel) {
  Road road;
  road.home.writeDefaults(onTheRoute());
  road.start(thursday);
  const auto can = road.restingCan();
  ASSERT_TRUE(can.has_value());
  std::this_thread::sleep_for(1s);
  const auto empty = road.screenshot("2-can-empty");
  ASSERT_TRUE(empty.has_value());

  road.home.trash("holiday.mov", 2400000, "2026-12-17T09:12:00");
  road.home.trash("budget 2025.xlsx", 90000, "2026-12-17T09:20:00");
  road.home.trash("IMG_2041.jpg", 180000, "2026-12-17T09:41:00");
  // The Trash is read every three minutes.
  std::optional<QImage> filled;
  EXPECT_TRUE(eventually(
      [&] {
        // The limit of 200 s leaves room for one full three-minute interval. The picture must
        // differ from the empty can and also hold more than 30 ink pixels, so a can that merely
        // disappeared would not pass.
        filled = road.screenshot("2-can-filled");
        return filled && !samePixels(*empty, *filled, *can) && canInk(*filled, *can) > 30;
      },
      200s))
      << "the can's picture changes";

  ASSERT_TRUE(road.click(can->midX(), can->midY()));
  ASSERT_TRUE(eventually([&] { return road.panelShown(); }));
  const Frame panel = *road.windows().panel();
  // Each step shows something else in the panel.
  std::optional<QImage> last;
  // Sends a key if one is given, otherwise a click at an offset inside the panel, then compares
  // the panel with the previous step's picture. Each step therefore depends on the one before, and
  // their order matters.
  auto step = [&](const std::string& name, int px, int py, const char* key = nullptr) {
    if (key ? !road.key(key) : !road.click(panel.x + px, panel.y + py)) return false;
    std::this_thread::sleep_for(1500ms);
    const auto shown = road.screenshot("2-" + name);
    const bool changed = shown && (!last || !samePixels(*last, *shown, panel));
    last = shown;
    return changed;
  };
  std::this_thread::sleep_for(1500ms);
  last = road.screenshot("2-pile");
  EXPECT_TRUE(step("list", 54, 456)) << "the list";
  EXPECT_TRUE(step("pile-again", 29, 456)) << "the pile";
  EXPECT_TRUE(step("details", 138, 298)) << "the photo's details";
  EXPECT_TRUE(step("details-closed", 0, 0, "Escape"));
  // Escape has to close only the details; this catches it closing the whole panel.
  EXPECT_TRUE(road.panelShown());
}

TEST(Road, AScheduledPickupPlaysTheTruckEmptiesFilesAReceiptAndTellsTheUser) {
  Road road;
  road.home.writeDefaults(onTheRoute());
  road.home.trash("old-backup.zip", 5200000, "2026-12-19T11:00:00");
  road.home.trash("shopping list.txt", 31, "2026-12-20T08:05:00");
  road.home.trash("IMG_2041.jpg", 180000, "2026-12-21T21:40:00");
  // Thirty seconds before the pickup leaves time to find the can and see the Trash still full, and
  // then the pickup comes due while the program is running.
  road.start("2026-12-22 06:59:30");
  const auto can = road.restingCan();
  ASSERT_TRUE(can.has_value());
  road.screenshot("4-before");
  EXPECT_EQ(trashedCount(road.home), 3u) << "nothing goes before 07:00";

  // The truck's strip spans the bar; the flies' window is smaller.
  auto stripShown = [&] {
    for (const Frame& overlay : road.windows().overlays()) {
      if (overlay.y == 0 && overlay.width == screenWidth) return true;
    }
    return false;
  };
  ASSERT_TRUE(eventually(stripShown, 90s)) << "the truck run starts at 07:00";
  // The strip is looked for before each picture, so the series ends when the truck has left, or
  // after 60 pictures if it stays.
  for (int frame = 0; stripShown() && frame < 60; ++frame) {
    road.screenshot("4-truck-" + std::to_string(frame));
  }
  EXPECT_TRUE(eventually([&] { return trashedCount(road.home) == 0; }));
  nlohmann::json receipts;
  // The file may be missing or incomplete while it is being written, so the type is checked before
  // the size. The last value read is kept for the failure message and the checks below.
  EXPECT_TRUE(eventually([&] {
    receipts = jsonFile(road.home.data("receipts.json"));
    return receipts.is_array() && receipts.size() == 1;
  })) << receipts.dump();
  if (receipts.size() == 1) {
    EXPECT_EQ(receipts[0].value("kind", ""), "pickedUp");
    EXPECT_EQ(receipts[0].value("totalCount", 0), 3);
    // The sum is 5380031, the exact sizes given to trash() above.
    EXPECT_EQ(receipts[0].value("totalBytes", 0), 5200000 + 31 + 180000);
  }
  std::optional<Notice> notice;
  EXPECT_TRUE(eventually([&] { return (notice = road.noticeAbout("Picked up")).has_value(); }));
  if (notice) {
    // The first nine characters are the count and the comma; the size that follows is left out of
    // the comparison.
    EXPECT_EQ(notice->body.substr(0, 9), "3 items, ") << notice->body;
  }
  // The strip lies across the bar while it shows, so the test waits for it to go before clicking
  // the can.
  EXPECT_TRUE(eventually([&] { return !stripShown(); }, 20s));
  road.screenshot("4-after");

  ASSERT_TRUE(road.click(can->midX(), can->midY()));
  ASSERT_TRUE(eventually([&] { return road.panelShown(); }));
  const Frame panel = *road.windows().panel();
  std::this_thread::sleep_for(1500ms);
  const auto pile = road.screenshot("4-panel");
  ASSERT_TRUE(road.click(panel.x + 233, panel.y + 81));  // the History tab
  std::this_thread::sleep_for(3s);                       // the receipt slides in
  const auto history = road.screenshot("4-history");
  ASSERT_TRUE(pile && history);
  EXPECT_FALSE(samePixels(*pile, *history, panel));
}

// Last week's receipt as the program files it (dates in seconds since 1 January 2001).
nlohmann::json lastWeeksReceipt() {
  // The totals agree with the single line, 4 items and 812000 bytes. The restart test writes this
  // document and later expects an equal one back, so the program must keep each field if it
  // rewrites the file.
  return nlohmann::json::array(
      {{{"id", "6F1C2A9E-3B4D-4E5F-8A7B-1C2D3E4F5A6B"},
        {"number", 1},
        {"date", 819010800.0},  // Tuesday 15 December 2026, 07:00
        {"kind", "pickedUp"},
        {"lines", {{{"group", "Images"}, {"count", 4}, {"bytes", 812000}}}},
        {"totalCount", 4},
        {"totalBytes", 812000}}});
}

TEST(Road, ARestartKeepsSettingsReceiptsAndFirstSeenDatesAndASecondLaunchOpensThePanel) {
  Road road;
  nlohmann::json settings = onTheRoute();
  // Weekdays count from Sunday as 1, so 5 is Thursday. Both starts, at 10:00 and 16:30 on Thursday
  // the 17th, come before 19:00, and the Thursday before lies earlier than the last handled
  // pickup. No pickup is due in between that could change the receipts or the Trash.
  settings["pickupWeekday"] = 5;
  settings["pickupHour"] = 19;
  settings["sizeLimitGB"] = 10;
  road.home.writeDefaults(settings);
  road.home.writeData("receipts.json", lastWeeksReceipt());
  road.home.trash("notes.txt", 1200, "2026-12-15T09:00:00");
  road.home.trash("photo.jpg", 250000, "2026-12-16T18:30:00");
  road.start(thursday);
  ASSERT_TRUE(road.restingCan().has_value());
  // A second launch opens the running one's panel, which reads the items.
  EXPECT_EQ(road.launchAgain(thursday), 0);
  EXPECT_TRUE(eventually([&] { return road.panelShown(); }));
  nlohmann::json firstSeen;
  ASSERT_TRUE(eventually([&] {
    firstSeen = jsonFile(road.home.data("first-seen.json"));
    // Two files were trashed, so two entries mean that the program has recorded both. This copy is
    // what the file is compared with after the restart.
    return firstSeen.is_object() && firstSeen.size() == 2;
  })) << firstSeen.dump();
  road.screenshot("6-first-run");
  road.stop();

  road.start("2026-12-17 16:30:00");  // before Thursday's 19:00 pickup
  const auto can = road.restingCan();
  ASSERT_TRUE(can.has_value());
  EXPECT_EQ(road.launchAgain("2026-12-17 16:30:05"), 0);
  ASSERT_TRUE(eventually([&] { return road.panelShown(); }));
  EXPECT_TRUE(road.isRunning()) << "the first one goes on";
  std::this_thread::sleep_for(1500ms);
  road.screenshot("6-restarted");
  const Frame panel = *road.windows().panel();
  ASSERT_TRUE(road.click(panel.x + 233, panel.y + 81));  // History
  std::this_thread::sleep_for(3s);
  road.screenshot("6-restarted-history");

  EXPECT_EQ(jsonFile(road.home.data("first-seen.json")), firstSeen) << "first-seen dates kept";
  EXPECT_EQ(jsonFile(road.home.data("receipts.json")), lastWeeksReceipt());
  const auto defaults = road.home.readDefaults();
  // A lost key reads as 0, which none of the three settings is (5, 19 and 10), so losing one fails
  // as surely as changing it.
  for (const char* key : {"pickupWeekday", "pickupHour", "sizeLimitGB"}) {
    EXPECT_EQ(defaults.value(key, 0), settings.value(key, 0)) << key;
  }
}

// A pickup due as the program starts, in surroundings short of something.
TEST(Road, InBadSurroundingsItRunsOnAndThePickupStillHappens) {
  struct Case {
    const char* name;
    Surroundings surroundings;
    bool truckRun;
  };
  // The last field says whether the truck is expected: the run needs both a tray and a compositor,
  // but no notification server.
  const Case cases[] = {
      {"no-tray-host", {.trayHost = false}, false},
      {"no-notification-server", {.notificationServer = false}, true},
      {"no-compositor", {.compositor = false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own desktop and home, and both are gone before the next case starts.
    Road road(c.surroundings);
    road.home.writeDefaults(onTheRoute());
    road.home.trash("old-backup.zip", 52000, "2026-12-19T11:00:00");
    road.start("2026-12-22 07:00:05");
    // What was seen when an overlay first showed, while the compositor's owner is still there.
    std::string overlaySeen;
    EXPECT_TRUE(eventually(
        [&] {
          // The poll for the result also watches for overlays, as one could be gone by the time
          // the Trash is empty. Only the first is noted, as text, so a failure tells its size, its
          // place and the compositor's owner at that moment.
          const auto overlays = road.windows().overlays();
          if (!overlays.empty() && overlaySeen.empty()) {
            const Frame& f = overlays.front();
            overlaySeen = std::to_string(f.width) + " x " + std::to_string(f.height) + " at " +
                          std::to_string(f.x) + ", " + std::to_string(f.y) +
                          " while the compositor's selection was held by " + road.compositorOwner();
            if (!c.truckRun) road.screenshot(std::string("8-") + c.name + "-overlay");
          }
          // Both are required, because an empty Trash alone would not show that the pickup was
          // filed.
          return trashedCount(road.home) == 0 && fs::exists(road.home.data("receipts.json"));
        },
        30s))
        << "emptied and filed";
    road.screenshot(std::string("8-") + c.name);
    if (!c.truckRun) {
      EXPECT_EQ(overlaySeen, "") << "no truck run, no flies";
    }
    if (!c.surroundings.trayHost) {
      // With no can to click, a second launch is the way to the panel. The pointer is placed first
      // because the panel is expected to open there.
      ASSERT_TRUE(road.movePointer(400, 300));
      EXPECT_EQ(road.launchAgain("2026-12-22 07:01:00"), 0);
      std::optional<Frame> panel;
      EXPECT_TRUE(eventually([&] { return (panel = road.windows().panel()).has_value(); }));
      if (panel) {
        // At a width of 360 the centre may be up to 180 away from x 400, which means that the
        // panel spans the pointer's column.
        EXPECT_LE(std::abs(panel->midX() - 400), panel->width / 2) << "at the pointer";
      }
      road.screenshot(std::string("8-") + c.name + "-panel");
    }
    std::this_thread::sleep_for(2s);
    EXPECT_TRUE(road.isRunning()) << road.log();
    // The output is printed for passing cases too, so that warnings about the missing part can be
    // read in the test log.
    std::printf("%s: program output:\n%s\n", c.name, road.log().c_str());
  }
}

TEST(Road, TheEveningReminderOffersASkipAndTheSkippedWeekFilesASkipReceipt) {
  Road road;
  road.home.writeDefaults(onTheRoute());
  road.home.trash("notes.txt", 1200, "2026-12-18T09:00:00");
  road.home.trash("photo.jpg", 250000, "2026-12-19T18:30:00");
  road.home.trash("song.mp3", 4100000, "2026-12-20T12:00:00");
  // Monday, the eve of pickup; the checks come at half past each minute, so the reminder shown
  // at 18:00 stays until 18:00:30.
  road.start("2026-12-21 17:58:30");
  const auto can = road.restingCan();
  ASSERT_TRUE(can.has_value());
  const auto before = road.screenshot("3-before-six");
  std::optional<Notice> reminder;
  // From 17:58:30 it is 90 s to six o'clock, so the limit of 150 s leaves a minute to spare.
  ASSERT_TRUE(eventually(
      [&] { return (reminder = road.noticeAbout("goes out tomorrow")).has_value(); }, 150s));
  // The character between 7 and AM is a narrow no-break space; an ordinary space would not match.
  EXPECT_EQ(reminder->summary, "Trash goes out tomorrow at 7\u202fAM");
  EXPECT_EQ(reminder->body.substr(0, 19), "Last call: 3 items,") << reminder->body;
  // The recorder joins action keys and labels with commas, so each action appears as its key
  // followed by its label.
  EXPECT_NE(reminder->actions.find("skipThisWeek,Skip this week"), std::string::npos)
      << reminder->actions;
  ASSERT_TRUE(road.answer(reminder->id, "skipThisWeek"));
  // The skip has to reach the file before stop() below, since the second start on Tuesday learns
  // of it only from there.
  EXPECT_TRUE(eventually([&] { return road.home.readDefaults().contains("skippedPickup"); }));
  EXPECT_TRUE(eventually([&] { return road.closed(reminder->id); })) << "the reminder is withdrawn";
  // The can is redrawn every minute; on the eve it stands at the curb, skipped or not.
  ASSERT_TRUE(before.has_value());
  EXPECT_TRUE(eventually(
      [&] {
        const auto evening = road.screenshot("3-at-the-curb");
        return evening && !samePixels(*before, *evening, *can);
      },
      70s));
  road.stop();

  // Twenty seconds before the pickup, so the skipped one comes due while the program runs and has
  // to be filed, not passed over in silence.
  road.start("2026-12-22 06:59:40");  // Tuesday
  ASSERT_TRUE(road.restingCan().has_value());
  nlohmann::json receipts;
  EXPECT_TRUE(eventually(
      [&] {
        receipts = jsonFile(road.home.data("receipts.json"));
        return receipts.is_array() && receipts.size() == 1;
      },
      90s))
      << receipts.dump();
  if (receipts.size() == 1) {
    EXPECT_EQ(receipts[0].value("kind", ""), "skipped");
  }
  // The receipt must be there before this count means anything; earlier, the files would still be
  // present in any case.
  EXPECT_EQ(trashedCount(road.home), 3u) << "a skipped week empties nothing";
  road.screenshot("3-skipped-tuesday");
}

TEST(Road, OverTheLimitTheNudgeEmptiesOnceAfterTheConfirmation) {
  Road road;
  nlohmann::json settings = onTheRoute();
  // Four files against a limit of 3 put the Trash over by one item, while their 8000 bytes keep
  // size out of the matter.
  settings["itemLimit"] = 3;
  road.home.writeDefaults(settings);
  for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"}) {
    road.home.trash(name, 2000, "2026-12-16T10:00:00");
  }
  road.start(thursday);
  ASSERT_TRUE(road.restingCan().has_value());
  std::optional<Notice> nudge;
  // At the first check after the Trash was read.
  ASSERT_TRUE(eventually([&] { return (nudge = road.noticeAbout("Over your")).has_value(); }, 90s))
      << road.noticeLogText() << road.home.readDefaults().dump() << road.log();
  EXPECT_EQ(nudge->summary, "Over your 3 item limit");
  EXPECT_NE(nudge->actions.find("emptyNow,Empty Trash now"), std::string::npos) << nudge->actions;
  // The answer only opens the panel with its question. The count of 4 below checks that the
  // notification alone deletes nothing, and the click after it gives the consent.
  ASSERT_TRUE(road.answer(nudge->id, "emptyNow"));
  ASSERT_TRUE(eventually([&] { return road.panelShown(); }));
  const Frame panel = *road.windows().panel();
  std::this_thread::sleep_for(1500ms);
  road.screenshot("5-confirmation");
  EXPECT_EQ(trashedCount(road.home), 4u) << "nothing goes before the confirmation";
  ASSERT_TRUE(road.click(panel.x + 247, panel.y + 286));  // the sheet's "Empty Trash"
  EXPECT_TRUE(eventually([&] { return trashedCount(road.home) == 0; }));
  // The pause gives a second emptying time to file a receipt of its own, so that a single receipt
  // shows it happened once.
  std::this_thread::sleep_for(2s);
  road.screenshot("5-emptied");
  const auto receipts = jsonFile(road.home.data("receipts.json"));
  EXPECT_EQ(receipts.size(), 1u) << receipts.dump();
}

TEST(Road, WithAReadOnlyHomeItRunsAndLosesNothing) {
  // Tries the same unshare options as command() does, so a machine that does not allow mount
  // namespaces skips the test instead of failing at the start.
  if (ChildProcess::run({"unshare", "--mount", "--propagation", "private", "true"}) != 0) {
    GTEST_SKIP() << "no mount namespace for a read-only home here";
  }
  Road road({.writableHome = false});
  // The settings and the file are written by the test, outside the program's namespace, where the
  // home is still writable.
  road.home.writeDefaults(onTheRoute());
  road.home.trash("notes.txt", 1200, "2026-12-19T09:00:00");
  road.start("2026-12-22 07:00:05");  // a pickup is due
  const auto can = road.restingCan();
  ASSERT_TRUE(can.has_value());
  EXPECT_EQ(road.launchAgain("2026-12-22 07:00:10"), 0);
  EXPECT_TRUE(eventually([&] { return road.panelShown(); }));
  std::this_thread::sleep_for(3s);
  road.screenshot("8-read-only-home");
  EXPECT_TRUE(road.isRunning());
  // A pickup is due, but nothing can be removed from a read-only home, so the file must still be
  // there and the program must still be running.
  EXPECT_EQ(trashedCount(road.home), 1u);
  std::printf("program output:\n%s\n", road.log().c_str());
}

std::string describe(const std::vector<Accessible>& tree) {
  std::string text;
  for (const Accessible& node : tree) {
    // Two spaces per level turn the depths back into a readable tree for failure messages.
    text += std::string(node.depth * 2, ' ') + "[" + node.role + "] " + node.name + "\n";
  }
  return text;
}

bool reaches(const std::vector<Accessible>& tree, const std::string& role,
             const std::string& name) {
  // The role must match exactly but the name only by its start, so "Next pickup: Tuesday at 7"
  // matches whatever follows the hour.
  return std::any_of(tree.begin(), tree.end(), [&](const Accessible& node) {
    return node.role == role && node.name.starts_with(name);
  });
}

TEST(Road, AScreenReaderFindsTheFirstRunThePanelAndOnlyTheSheetWhileItShows) {
  Road road({.screenReader = true});
  road.home.trash("holiday.mov", 2400000, "2026-12-17T09:12:00");
  road.home.trash("IMG_2041.jpg", 180000, "2026-12-17T09:41:00");
  road.start(thursday);
  ASSERT_TRUE(eventually([&] { return road.windowNamed("Welcome to Bramblet").has_value(); }, 60s));
  std::vector<Accessible> tree;
  EXPECT_TRUE(eventually([&] {
    tree = road.accessibleTree();
    return reaches(tree, "push button", "Start the route");
  })) << describe(tree);
  // The first-launch test needs seven presses of Return to get through, so eight leaves one to
  // spare. The loop stops as soon as the window is gone.
  for (int screen = 0; screen < 8 && road.windowNamed("Welcome to Bramblet"); ++screen) {
    ASSERT_TRUE(road.key("Return"));
    std::this_thread::sleep_for(1200ms);
  }
  EXPECT_EQ(road.launchAgain(thursday), 0);
  ASSERT_TRUE(eventually([&] { return road.panelShown(); }));
  const Frame panel = *road.windows().panel();
  std::this_thread::sleep_for(1500ms);

  struct Step {
    const char* name;
    std::optional<std::pair<int, int>> click;                  // in the panel, before reading
    std::vector<std::pair<std::string, std::string>> reached;  // role, name (its start)
    std::vector<std::string> unreached;                        // names
  };
  // What the panel offers in both the pile and the list view. The sheet's step leaves it out,
  // because an open sheet is meant to hide it.
  const std::vector<std::pair<std::string, std::string>> frame = {
      {"label", "Bramblet"},        {"push button", "Next pickup: Tuesday at 7"},
      {"push button", "Settings"},  {"push button", "Pile"},
      {"push button", "History"},   {"push button", "Pile view"},
      {"push button", "List view"}, {"push button", "Empty Trash now"}};
  auto with = [&](std::vector<std::pair<std::string, std::string>> more) {
    more.insert(more.end(), frame.begin(), frame.end());
    return more;
  };
  const Step steps[] = {
      {"pile",
       std::nullopt,
       with({{"push button", "holiday.mov"}, {"push button", "IMG_2041.jpg"}}),
       {}},
      {"list",
       std::pair{54, 456},
       with({{"panel", "holiday.mov, In the can 0 days · Video, 2.4 MB"},
             {"panel", "IMG_2041.jpg, In the can 0 days · Image, 180 KB"}}),
       {}},
      {"sheet",
       std::pair{272, 456},  // Empty Trash now
       {{"dialog", "Send the truck now?"},
        {"heading", "Send the truck now?"},
        {"push button", "Cancel"},
        {"push button", "Empty Trash now"}},
       {"Pile", "History", "Settings", "List view"}},
  };
  // The steps build on each other: the panel is read as it opened, then switched to the list, and
  // then the sheet is opened over the list.
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    if (step.click) {
      ASSERT_TRUE(road.click(panel.x + step.click->first, panel.y + step.click->second));
      std::this_thread::sleep_for(1500ms);
    }
    road.screenshot(std::string("7-") + step.name);
    tree = road.accessibleTree();
    for (const auto& [role, name] : step.reached) {
      EXPECT_TRUE(reaches(tree, role, name)) << role << " " << name << "\n" << describe(tree);
    }
    for (const std::string& name : step.unreached) {
      // Here the whole name must match, whatever the role. "Empty Trash now" is not among the
      // names to be hidden, because the sheet has a button of that name itself.
      EXPECT_FALSE(std::any_of(tree.begin(), tree.end(),
                               [&](const Accessible& node) { return node.name == name; }))
          << name << "\n"
          << describe(tree);
    }
  }
  // The sheet was opened but never confirmed, so both files must remain.
  EXPECT_EQ(trashedCount(road.home), 2u) << "the sheet only asks";
}

}  // namespace
}  // namespace bramblet::testing
