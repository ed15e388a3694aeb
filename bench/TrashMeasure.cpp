#include "TrashMeasure.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace bramblet::bench {
namespace {

namespace fs = std::filesystem;

double milliseconds(const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; }

double cpuOf(const rusage& usage) {
  return milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime);
}

double since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

Cost median(std::vector<Cost> costs) {
  auto middle = [&](double Cost::*field) {
    std::sort(costs.begin(), costs.end(),
              [&](const Cost& a, const Cost& b) { return a.*field < b.*field; });
    return costs[costs.size() / 2].*field;
  };
  return {middle(&Cost::cpuMs), middle(&Cost::wallMs)};
}

}  // namespace

Cost measureHere(const std::function<void()>& work) {
  rusage before{}, after{};
  getrusage(RUSAGE_SELF, &before);
  const auto start = std::chrono::steady_clock::now();
  work();
  const double wall = since(start);
  getrusage(RUSAGE_SELF, &after);
  return {cpuOf(after) - cpuOf(before), wall};
}

std::optional<Cost> measureProgram(const std::vector<std::string>& command, const fs::path& home) {
  const std::vector<std::string> environment = {"HOME=" + home.string(),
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
  const double wall = since(start);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return Cost{cpuOf(usage), wall};
}

std::optional<Cost> repeated(int runs, const std::function<std::optional<Cost>()>& once) {
  if (!once()) return std::nullopt;  // warms the caches
  std::vector<Cost> costs;
  for (int i = 0; i < runs; ++i) {
    auto cost = once();
    if (!cost) return std::nullopt;
    costs.push_back(*cost);
  }
  return median(costs);
}

std::vector<std::optional<Cost>> repeatedSideBySide(int runs,
                                                    const std::vector<Measurement>& measurements) {
  std::vector<std::vector<Cost>> costs(measurements.size());
  std::vector<bool> failed(measurements.size(), false);
  for (int round = 0; round <= runs; ++round) {
    for (std::size_t m = 0; m < measurements.size(); ++m) {
      if (failed[m]) continue;
      const auto cost = measurements[m]();
      failed[m] = !cost;
      if (cost && round > 0) costs[m].push_back(*cost);  // round 0 warms the caches
    }
  }
  std::vector<std::optional<Cost>> medians;
  for (std::size_t m = 0; m < measurements.size(); ++m) {
    medians.push_back(failed[m] ? std::nullopt : std::optional(median(costs[m])));
  }
  return medians;
}

Measurement here(std::function<void()> work) {
  return [work = std::move(work)] { return std::optional(measureHere(work)); };
}

std::size_t floorRead(const fs::path& trash, bool readInfo) {
  const int files = open((trash / "files").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const int info = open((trash / "info").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* listing = fdopendir(dup(files));
  std::size_t total = 0;
  char buffer[4096];
  while (const dirent* entry = readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat status {};
    fstatat(files, entry->d_name, &status, AT_SYMLINK_NOFOLLOW);
    if (readInfo) {
      const std::string infoName = std::string(name) + ".trashinfo";
      const int fd = openat(info, infoName.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd >= 0) {
        total += static_cast<std::size_t>(std::max<ssize_t>(read(fd, buffer, sizeof buffer), 0));
        close(fd);
      }
    }
    total += static_cast<std::size_t>(status.st_size);
  }
  closedir(listing);
  close(files);
  close(info);
  return total;
}

namespace {
std::size_t treeBytes = 0;
int addSize(const char*, const struct stat* status, int type, FTW*) {
  if (type != FTW_D && type != FTW_DP) treeBytes += static_cast<std::size_t>(status->st_size);
  return 0;
}
}  // namespace

std::size_t floorReadMeasuringFolders(const fs::path& trash) {
  std::size_t total = floorRead(trash, true);
  treeBytes = 0;
  for (const auto& entry : fs::directory_iterator(trash / "files")) {
    if (entry.is_directory() && !entry.is_symlink()) {
      nftw(entry.path().c_str(), addSize, 64, FTW_PHYS);
    }
  }
  return total + treeBytes;
}

void copyTree(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  if (!measureProgram({"cp", "-a", from.string(), to.string()}, from)) {
    std::fprintf(stderr, "cp failed\n");
    std::exit(1);
  }
}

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

TrashRoots rootsFor(const fs::path& home) {
  TrashRoots roots;
  roots.homeTrash = home / "data" / "Trash";
  roots.uid = geteuid();
  return roots;
}

void printCost(const std::string& label, const std::optional<Cost>& cost) {
  if (cost) {
    std::printf("  %-48s %10.1f %10.1f\n", label.c_str(), cost->cpuMs, cost->wallMs);
  } else {
    std::printf("  %-48s %21s\n", label.c_str(), "unavailable");
  }
}

void printRatio(const std::string& label, const std::optional<Cost>& a,
                const std::optional<Cost>& b, const std::string& target) {
  if (!a || !b || b->cpuMs <= 0 || b->wallMs <= 0) {
    std::printf("  %-52s unavailable\n", label.c_str());
    return;
  }
  std::printf("  %-52s cpu %6.2f  wall %6.2f   (%s)\n", label.c_str(), a->cpuMs / b->cpuMs,
              a->wallMs / b->wallMs, target.c_str());
}

int runComparisons(int argc, char** argv, const std::string& program, const Comparison& compare) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 5;
  if (argc > 2 || runs < 1) {
    std::fprintf(stderr, "usage: %s [RUNS]\n", argv[0]);
    return 2;
  }
  std::string pattern = (fs::temp_directory_path() / (program + "-XXXXXX")).string();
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

}  // namespace bramblet::bench
