#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace bramblet::testing {
namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> mergedEnvironment(const std::map<std::string, std::string>& overrides) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text(*entry);
    if (!overrides.contains(text.substr(0, text.find('=')))) merged.push_back(text);
  }
  for (const auto& [name, value] : overrides) merged.push_back(name + "=" + value);
  return merged;
}

std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> result;
  for (auto& text : texts) result.push_back(text.data());
  result.push_back(nullptr);
  return result;
}

// Waits for the child to exit until the deadline; true when it did (and was reaped).
bool reapBefore(pid_t pid, Clock::time_point deadline, int* status) {
  while (true) {
    const pid_t done = waitpid(pid, status, WNOHANG);
    if (done == pid || (done < 0 && errno == ECHILD)) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::map<std::string, std::string>& environment, bool readyFd) {
  int pipeFds[2] = {-1, -1};
  if (readyFd && pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  std::vector<std::string> args = argv;
  std::vector<std::string> env = mergedEnvironment(environment);
  std::vector<char*> argPointers = pointers(args);
  std::vector<char*> envPointers = pointers(env);
  int started[2] = {-1, -1};  // reports a failed exec back, as errno
  if (pipe2(started, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // Only async-signal-safe calls until exec. The helper dies with the test process, even
    // when that one crashes or is killed by a timeout.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    const int devNull = open("/dev/null", O_WRONLY);
    dup2(devNull, 1);
    dup2(devNull, 2);
    if (readyFd) dup2(pipeFds[1], 3);
    execvpe(argPointers[0], argPointers.data(), envPointers.data());
    const int error = errno;
    [[maybe_unused]] const ssize_t written = write(started[1], &error, sizeof error);
    _exit(127);
  }
  close(started[1]);
  int execError = 0;
  const bool failed = pid_ < 0 || read(started[0], &execError, sizeof execError) > 0;
  close(started[0]);
  if (readyFd) {
    close(pipeFds[1]);
    readyRead_ = pipeFds[0];
  }
  if (failed) {
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
    throw std::runtime_error("couldn't start " + argv.front() + ": " +
                             std::strerror(execError ? execError : errno));
  }
}

ChildProcess::~ChildProcess() {
  stop();
  if (readyRead_ >= 0) close(readyRead_);
}

std::optional<std::string> ChildProcess::readyLine(std::chrono::milliseconds timeout) {
  if (readyRead_ < 0) return std::nullopt;
  std::string line;
  const auto deadline = Clock::now() + timeout;
  while (Clock::now() < deadline) {
    pollfd fd{readyRead_, POLLIN, 0};
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (poll(&fd, 1, int(std::max<long>(1, left.count()))) <= 0) continue;
    char c = 0;
    const ssize_t n = read(readyRead_, &c, 1);
    if (n <= 0) return std::nullopt;  // the child closed it: it exited
    if (c == '\n') return line;
    line += c;
  }
  return std::nullopt;
}

bool ChildProcess::isRunning() {
  int status = 0;
  return pid_ > 0 && waitpid(pid_, &status, WNOHANG) == 0;
}

void ChildProcess::stop() {
  if (pid_ <= 0) return;
  int status = 0;
  kill(pid_, SIGTERM);
  if (!reapBefore(pid_, Clock::now() + std::chrono::seconds(2), &status)) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
  pid_ = -1;
}

int ChildProcess::run(const std::vector<std::string>& argv,
                      const std::map<std::string, std::string>& environment,
                      std::chrono::milliseconds timeout) {
  ChildProcess child(argv, environment);
  int status = 0;
  if (!reapBefore(child.pid_, Clock::now() + timeout, &status)) return -1;
  child.pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ChildProcess::isInstalled(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const auto candidate = std::filesystem::path(folders.substr(start, end - start)) / program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace bramblet::testing
