// Bramblet beside a bare Qt tray program on a private desktop: time from launch to the can in
// the tray (median of several launches), resident memory after start-up and after opening the
// panel once (also on a Trash of 50 000 items, with the time from the click to the panel's
// window on screen), and CPU and wake-ups while idle with the panel closed.
//
//   bramblet-startup-compare BRAMBLET BARE_TRAY [launches=7] [idle-seconds=300]
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "TrashGenerator.h"
#include "support/AppWindows.h"
#include "support/ChildProcess.h"
#include "support/TempDir.h"
#include "support/VirtualDesktop.h"

using namespace bramblet::testing;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// A sandboxed home with a few trashed files, as a user's might be, or a large Trash.
struct Home {
  explicit Home(bool large = false) {
    for (const char* folder : {"config", "cache", "data/Trash/files", "data/Trash/info"}) {
      std::filesystem::create_directories(dir / folder);
    }
    std::filesystem::create_directories(dir / "runtime");
    chmod((dir / "runtime").c_str(), 0700);
    if (large) {
      bramblet::bench::makeTrash(dir / "data/Trash", bramblet::bench::TrashLayout::flat);
      return;
    }
    for (int i = 0; i < 12; ++i) {
      const std::string name = "file-" + std::to_string(i) + ".txt";
      std::ofstream(dir / "data/Trash/files" / name) << std::string(4096 * (i + 1), 'x');
      std::ofstream(dir / "data/Trash/info" / (name + ".trashinfo"))
          << "[Trash Info]\nPath=/tmp/" << name << "\nDeletionDate=2026-01-05T10:00:00\n";
    }
  }
  std::map<std::string, std::string> environment(const VirtualDesktop& desktop) const {
    auto environment = desktop.environment();
    environment["HOME"] = dir.path().string();
    environment["XDG_CONFIG_HOME"] = (dir / "config").string();
    environment["XDG_CACHE_HOME"] = (dir / "cache").string();
    environment["XDG_DATA_HOME"] = (dir / "data").string();
    environment["XDG_RUNTIME_DIR"] = (dir / "runtime").string();
    environment["BRAMBLET_HOME_TRASH_ONLY"] = "1";
    return environment;
  }
  TempDir dir;
};

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = 15s) {
  const auto deadline = Clock::now() + timeout;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

std::string resourceName(const std::string& program) {
  return std::filesystem::path(program).filename().string();
}

// Milliseconds from launch until the tray holds the program's icon.
double launchToTray(const VirtualDesktop& desktop, const std::string& program) {
  Home home;
  const AppWindows windows(desktop.display(), resourceName(program));
  const auto start = Clock::now();
  ChildProcess child({program}, home.environment(desktop));
  if (!waitFor([&] { return windows.can().has_value(); })) return -1;
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  child.stop();
  // The tray lets go of the icon window before the next launch.
  waitFor([&] { return !windows.can().has_value(); }, 5s);
  return ms;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// A field of /proc/<pid>/status in kB (VmRSS) or as a count, summed over the threads for
// the context switches.
long statusField(const std::string& path, const std::string& field) {
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
  }
  return 0;
}

long residentKilobytes(pid_t pid) {
  return statusField("/proc/" + std::to_string(pid) + "/status", "VmRSS");
}

// Context switches of each thread, by thread id: wake-ups, since the program only sleeps in
// its event loops.
std::map<std::string, long> contextSwitches(pid_t pid) {
  std::map<std::string, long> counts;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
    const std::string status = (task.path() / "status").string();
    counts[task.path().filename().string()] = statusField(status, "voluntary_ctxt_switches") +
                                              statusField(status, "nonvoluntary_ctxt_switches");
  }
  return counts;
}

// The switches between two readings; a thread that came and went in between is not seen.
long switchesBetween(const std::map<std::string, long>& before,
                     const std::map<std::string, long>& after) {
  long total = 0;
  for (const auto& [thread, count] : after) {
    const auto earlier = before.find(thread);
    total += count - (earlier == before.end() ? 0 : earlier->second);
  }
  return total;
}

// utime + stime in clock ticks.
long cpuTicks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string skip;
  for (int i = 0; i < 11; ++i) fields >> skip;  // state ... cmajflt
  long user = 0, system = 0;
  fields >> user >> system;
  return user + system;
}

// Resident memory on a Trash of 50 000 items after start-up and after the panel opened, and
// the time from the click to its window on screen (the item read runs aside). `launch` names
// the run: the second launch on the same home starts with the first-seen dates of every item.
void largeTrash(const VirtualDesktop& desktop, const std::string& bramblet, const Home& home,
                const char* launch) {
  const AppWindows windows(desktop.display());
  ChildProcess app({bramblet}, home.environment(desktop));
  if (!waitFor([&] { return windows.can().has_value(); }, 60s)) return;
  const pid_t pid = app.pid();
  std::this_thread::sleep_for(5s);
  const long afterStart = residentKilobytes(pid);
  const auto can = *windows.can();
  const auto click = Clock::now();
  desktop.click(can.midX(), can.midY());
  if (!waitFor([&] { return windows.panel().has_value(); })) return;
  const double openMs = std::chrono::duration<double, std::milli>(Clock::now() - click).count();
  std::this_thread::sleep_for(10s);
  const long afterPanel = residentKilobytes(pid);
  desktop.click(can.midX(), can.midY());
  waitFor([&] { return !windows.panel().has_value(); });
  std::this_thread::sleep_for(3s);
  std::printf(
      "50 000 items, %s: %.1f MB after start-up (target under 60), %.1f MB after opening the "
      "panel (target under 90), %.1f MB once it closed; click to the panel on screen %.0f ms "
      "(target under 50, includes xdotool's own start)\n",
      launch, afterStart / 1024.0, afterPanel / 1024.0, residentKilobytes(pid) / 1024.0, openMs);
  app.stop();
  waitFor([&] { return !windows.can().has_value(); }, 5s);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s BRAMBLET BARE_TRAY [launches=7] [idle-seconds=300]\n", argv[0]);
    return 2;
  }
  setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is measured
  const std::string bramblet = argv[1], bare = argv[2];
  const int launches = argc > 3 ? std::atoi(argv[3]) : 7;
  const int idleSeconds = argc > 4 ? std::atoi(argv[4]) : 300;

  VirtualDesktop::Options options;
  options.sessionBus = true;
  options.windowManager = true;
  options.trayColour = 0x2b2b2b;
  VirtualDesktop desktop(options);

  std::vector<double> bareTimes, brambletTimes;
  for (int i = 0; i < launches; ++i) {
    bareTimes.push_back(launchToTray(desktop, bare));
    brambletTimes.push_back(launchToTray(desktop, bramblet));
  }
  const double bareMs = median(bareTimes), brambletMs = median(brambletTimes);
  std::printf(
      "launch to the can in the tray, median of %d: bare Qt tray %.0f ms, Bramblet %.0f ms"
      " (%.2fx; target within 1.5x)\n",
      launches, bareMs, brambletMs, brambletMs / bareMs);

  Home home;
  const AppWindows windows(desktop.display());
  ChildProcess app({bramblet}, home.environment(desktop));
  if (!waitFor([&] { return windows.can().has_value(); })) return 1;
  const pid_t pid = app.pid();
  std::this_thread::sleep_for(3s);
  const long afterStart = residentKilobytes(pid);
  const auto can = *windows.can();
  desktop.click(can.midX(), can.midY());
  if (!waitFor([&] { return windows.panel().has_value(); })) return 1;
  std::this_thread::sleep_for(3s);
  const long afterPanel = residentKilobytes(pid);
  std::printf(
      "resident memory: %.1f MB after start-up (target under 60), %.1f MB after opening "
      "the panel (target under 90)\n",
      afterStart / 1024.0, afterPanel / 1024.0);

  desktop.click(can.midX(), can.midY());
  waitFor([&] { return !windows.panel().has_value(); });
  std::this_thread::sleep_for(2s);
  const long ticks = cpuTicks(pid);
  const auto switches = contextSwitches(pid);
  std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
  const double cpuSeconds = double(cpuTicks(pid) - ticks) / double(sysconf(_SC_CLK_TCK));
  const long woke = switchesBetween(switches, contextSwitches(pid));
  std::printf(
      "idle with the panel closed, %d s: %.3f %% CPU (target under 0.05), %ld context "
      "switches (%.1f a minute)\n",
      idleSeconds, 100.0 * cpuSeconds / idleSeconds, woke, woke * 60.0 / idleSeconds);
  app.stop();
  waitFor([&] { return !windows.can().has_value(); }, 5s);
  const Home large(true);
  largeTrash(desktop, bramblet, large, "first launch");
  largeTrash(desktop, bramblet, large, "second launch");
  return 0;
}
