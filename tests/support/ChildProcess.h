#pragma once

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bramblet::testing {

// A helper program started by a test fixture (Xvfb, trayer, dbus-daemon ...) and stopped, by
// its own pid, when the object goes away. `environment` overrides variables of this process's
// environment for the child. `readyFd`: the child gets the write end of a pipe as fd 3, for
// programs that announce readiness there (-displayfd 3, --print-address=3).
class ChildProcess {
 public:
  ChildProcess(const std::vector<std::string>& argv,
               const std::map<std::string, std::string>& environment = {}, bool readyFd = false);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The first line the child wrote to fd 3, or absent after the timeout or when it exited.
  std::optional<std::string> readyLine(std::chrono::milliseconds timeout);
  bool isRunning();
  void stop();
  pid_t pid() const { return pid_; }

  // Runs a program to its end (at most `timeout`, then it is killed); its exit status, or -1.
  static int run(const std::vector<std::string>& argv,
                 const std::map<std::string, std::string>& environment = {},
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));
  static bool isInstalled(const std::string& program);

 private:
  pid_t pid_ = -1;
  int readyRead_ = -1;
};

}  // namespace bramblet::testing
