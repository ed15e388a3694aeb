// bramblet-trash-compare [RUNS]: reads and empties the benchmark Trashes side by side with the
// stand-in, a bare C++ floor and the peer tools, on copies of the same Trash, and prints CPU
// and wall times with their ratios. Everything happens in a fresh temporary folder; the peer
// tools get HOME and XDG_DATA_HOME pointing into it.
#include <dirent.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "TrashGenerator.h"
#include "platform/finder/LinuxScriptHost.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using bramblet::Descriptor;
using bramblet::LinuxScriptHost;
using bramblet::bench::TrashLayout;

struct Cost {
  double cpuMs = 0;
  double wallMs = 0;
};

double milliseconds(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

double cpuOf(const rusage& usage) {
  return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

Cost measureHere(const std::function<void()>& work) {
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  const auto start = std::chrono::steady_clock::now();
  work();
  const auto end = std::chrono::steady_clock::now();
  getrusage(RUSAGE_SELF, &after);
  return {cpuOf(after) - cpuOf(before),
          std::chrono::duration<double, std::milli>(end - start).count()};
}

// Runs a program with the sandbox environment; absent when it fails.
std::optional<Cost> measureProgram(const std::vector<std::string>& command, const fs::path& home) {
  std::vector<std::string> environment = {"HOME=" + home.string(),
                                          "XDG_DATA_HOME=" + (home / "data").string(),
                                          "PATH=/usr/bin:/bin", "LANG=C.UTF-8"};
  std::vector<char*> argv, envp;
  for (const auto& part : command) argv.push_back(const_cast<char*>(part.c_str()));
  for (const auto& part : environment) envp.push_back(const_cast<char*>(part.c_str()));
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return Cost{cpuOf(usage), std::chrono::duration<double, std::milli>(end - start).count()};
}

Cost median(std::vector<Cost> costs) {
  auto middle = [&](auto field) {
    std::sort(costs.begin(), costs.end(),
              [&](const Cost& a, const Cost& b) { return a.*field < b.*field; });
    return costs[costs.size() / 2].*field;
  };
  return {middle(&Cost::cpuMs), middle(&Cost::wallMs)};
}

// What any reader of the Trash must at least do: list files/, lstat each entry and, for the
// items, read each .trashinfo.
std::size_t floorRead(const fs::path& trash, bool readInfo) {
  const int files = open((trash / "files").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int info = open((trash / "info").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* listing = fdopendir(dup(files));
  std::size_t total = 0;
  char buffer[4096];
  while (const dirent* entry = readdir(listing)) {
    if (entry->d_name[0] == '.' &&
        (entry->d_name[1] == 0 || std::string_view(entry->d_name) == ".."))
      continue;
    struct stat status {};
    fstatat(files, entry->d_name, &status, AT_SYMLINK_NOFOLLOW);
    const std::string infoName = std::string(entry->d_name) + ".trashinfo";
    const int fd = readInfo ? openat(info, infoName.c_str(), O_RDONLY | O_CLOEXEC) : -1;
    if (fd >= 0) {
      total += static_cast<std::size_t>(std::max<ssize_t>(read(fd, buffer, sizeof buffer), 0));
      close(fd);
    }
    total += static_cast<std::size_t>(status.st_size);
  }
  closedir(listing);
  close(files);
  close(info);
  return total;
}

std::string sizingScript(const std::vector<int>& positions) {
  std::string list;
  for (int position : positions) list += (list.empty() ? "" : ", ") + std::to_string(position);
  return "set out to {}\nrepeat with i in {" + list +
         "}\n    try\n        tell application \"Finder\"\n"
         "            set t to item (contents of i) of trash\n            set u to URL of t\n"
         "            set f to t as alias\n        end tell\n        try\n"
         "            set s to size of (info for f)\n        on error\n"
         "            set s to -1\n        end try\n        set end of out to {u, s}\n"
         "    end try\nend repeat\nreturn out";
}

const std::string summaryScript =
    "tell application \"Finder\"\n    set n to count items of trash\n"
    "    if n is 0 then return {0, {}, {}}\n"
    "    return {n, URL of every item of trash, size of every item of trash}\nend tell";
const std::string itemsScript =
    "tell application \"Finder\"\n"
    "    if (count items of trash) is 0 then return {{}, {}, {}, {}, {}}\n"
    "    return {URL of every item of trash, name of every item of trash, size of every item of "
    "trash, \u00ac\n        kind of every item of trash, class of every item of trash}\nend tell";
const std::string emptyScript = "tell application \"Finder\" to empty trash";

// Positions (1-based) whose size came back as the missing value.
std::vector<int> missingSizes(const Descriptor& sizes) {
  std::vector<int> positions;
  for (int i = 1; i <= sizes.numberOfItems(); ++i) {
    if (sizes.atIndex(i)->typeCodeValue() == Descriptor::missingValueCode) positions.push_back(i);
  }
  return positions;
}

void runScript(LinuxScriptHost& host, const std::string& source) {
  const auto result = host.run(source);
  if (result.errorInfo || !result.reply) {
    std::fprintf(stderr, "script failed: %s\n",
                 result.errorInfo ? result.errorInfo->message.value_or("").c_str() : "");
    std::exit(1);
  }
}

// Reads the way the application does on a first read: the list script, then one sizing
// script for the folders.
void standInRead(LinuxScriptHost& host, const std::string& source, int sizesItem) {
  const auto reply = host.run(source).reply;
  const auto missing = missingSizes(*reply->atIndex(sizesItem));
  if (!missing.empty()) runScript(host, sizingScript(missing));
}

bramblet::TrashRoots rootsFor(const fs::path& home) {
  bramblet::TrashRoots roots;
  roots.homeTrash = home / "data" / "Trash";
  roots.uid = geteuid();
  return roots;
}

void copyTree(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  if (!measureProgram({"cp", "-a", from.string(), to.string()}, from)) {
    std::fprintf(stderr, "cp failed\n");
    std::exit(1);
  }
}

// trash-empty also empties every volume's trash of the user; never let it near real ones.
bool userHasVolumeTrashes() {
  std::ifstream table("/proc/self/mountinfo");
  std::string line;
  const std::string uid = std::to_string(geteuid());
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string skip, point;
    fields >> skip >> skip >> skip >> skip >> point;
    std::error_code ignored;
    if (fs::exists(point + "/.Trash-" + uid, ignored) ||
        fs::exists(point + "/.Trash/" + uid, ignored)) {
      return true;
    }
  }
  return false;
}

struct Row {
  std::string label;
  std::optional<Cost> cost;
};

void printRows(const std::vector<Row>& rows) {
  for (const auto& row : rows) {
    if (row.cost) {
      std::printf("  %-44s %10.1f %10.1f\n", row.label.c_str(), row.cost->cpuMs, row.cost->wallMs);
    } else {
      std::printf("  %-44s %21s\n", row.label.c_str(), "unavailable");
    }
  }
}

std::optional<Cost> repeated(int runs, const std::function<std::optional<Cost>()>& once) {
  once();  // warm the caches
  std::vector<Cost> costs;
  for (int i = 0; i < runs; ++i) {
    auto cost = once();
    if (!cost) return std::nullopt;
    costs.push_back(*cost);
  }
  return median(costs);
}

void ratio(const char* label, const std::optional<Cost>& a, const std::optional<Cost>& b,
           const char* target) {
  if (!a || !b || b->cpuMs <= 0 || b->wallMs <= 0) {
    std::printf("  %-52s unavailable\n", label);
    return;
  }
  std::printf("  %-52s cpu %6.2f  wall %6.2f   (%s)\n", label, a->cpuMs / b->cpuMs,
              a->wallMs / b->wallMs, target);
}

void compare(const fs::path& work, TrashLayout layout, const char* name, int runs,
             bool mayRunTrashEmpty) {
  const fs::path master = work / name / "master";
  bramblet::bench::makeTrash(master / "data" / "Trash", layout);
  LinuxScriptHost host(rootsFor(master));

  auto here = [&](std::function<void()> work) {
    return [work] { return std::optional<Cost>(measureHere(work)); };
  };
  const auto floor = repeated(runs, here([&] { floorRead(master / "data" / "Trash", true); }));
  const auto statFloor = repeated(runs, here([&] { floorRead(master / "data" / "Trash", false); }));
  const auto summary = repeated(runs, here([&] { runScript(host, summaryScript); }));
  const auto summaryRead = repeated(runs, here([&] { standInRead(host, summaryScript, 3); }));
  const auto items = repeated(runs, here([&] { runScript(host, itemsScript); }));
  const auto itemsRead = repeated(runs, here([&] { standInRead(host, itemsScript, 3); }));
  const auto trashList = repeated(runs, [&] { return measureProgram({"trash-list"}, master); });
  const auto gioList = repeated(runs, [&] {
    return measureProgram({"gio", "trash", "--list"}, master);
  });

  const fs::path copy = work / name / "copy";
  auto emptyWith = [&](std::function<std::optional<Cost>()> empty) {
    return repeated(runs, [&] {
      copyTree(master, copy);
      return empty();
    });
  };
  const auto standInEmpty = emptyWith([&] {
    LinuxScriptHost copyHost(rootsFor(copy));
    return std::optional<Cost>(measureHere([&] { runScript(copyHost, emptyScript); }));
  });
  std::optional<Cost> trashEmpty;
  if (mayRunTrashEmpty)
    trashEmpty = emptyWith([&] { return measureProgram({"trash-empty"}, copy); });
  const auto rmRf = emptyWith([&] {
    return measureProgram({"rm", "-rf", (copy / "data" / "Trash").string()}, copy);
  });
  fs::remove_all(work / name);

  std::printf("\n%s Trash%48s %10s\n", name, "cpu ms", "wall ms");
  printRows(
      {{"floor: readdir + read .trashinfo + lstat", floor},
       {"stand-in summary script", summary},
       {"stand-in summary script + sizing script", summaryRead},
       {"stand-in items script", items},
       {"stand-in items script + sizing script", itemsRead},
       {"trash-list (trash-cli)", trashList},
       {"gio trash --list", gioList},
       {"stand-in empty", standInEmpty},
       {mayRunTrashEmpty ? "trash-empty (trash-cli)" : "trash-empty (skipped: volume trashes)",
        trashEmpty},
       {"rm -rf", rmRf}});
  std::printf(" ratios\n");
  ratio("items script / floor", items, floor, "target <= 1.5");
  ratio("trash-list / items script", trashList, items, "target >= 5");
  ratio("summary script / items script", summary, items, "target < 0.25 on the flat Trash");
  ratio("summary script / floor without .trashinfo", summary, statFloor, "for reference");
  ratio("stand-in empty / rm -rf", standInEmpty, rmRf, "target <= 1.5 in cpu");
  ratio("trash-empty / stand-in empty", trashEmpty, standInEmpty, "for reference");
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::string pattern = (fs::temp_directory_path() / "bramblet-trash-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path work = pattern;
  const bool mayRunTrashEmpty = !userHasVolumeTrashes();
  std::printf("median of %d runs after one warm-up; peer tools run with HOME in %s\n", runs,
              work.c_str());
  compare(work, TrashLayout::flat, "flat (50 000 files)", runs, mayRunTrashEmpty);
  compare(work, TrashLayout::nested, "nested (500 folders x 100 files)", runs, mayRunTrashEmpty);
  fs::remove_all(work);
  return 0;
}
