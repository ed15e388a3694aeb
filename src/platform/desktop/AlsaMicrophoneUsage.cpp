#include "platform/desktop/AlsaMicrophoneUsage.h"

#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace bramblet {

namespace {

namespace fs = std::filesystem;

bool hasPrefix(const fs::path& path, const std::string& prefix) {
  return path.filename().string().rfind(prefix, 0) == 0;
}

bool isCaptureDevice(const fs::path& path) {
  const std::string name = path.filename().string();
  return hasPrefix(path, "pcm") && !name.empty() && name.back() == 'c';
}

// The entries of `folder` whose names pass `keep`; nothing when it cannot be read.
template <typename Keep>
std::vector<fs::path> children(const fs::path& folder, Keep keep) {
  std::vector<fs::path> found;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    if (keep(it->path())) found.push_back(it->path());
  }
  return found;
}

bool isRunning(const fs::path& status) {
  std::ifstream in(status);
  for (std::string line; std::getline(in, line);) {
    if (line == "state: RUNNING") return true;
  }
  return false;
}

}  // namespace

AlsaMicrophoneUsage::AlsaMicrophoneUsage(fs::path root) : root_(std::move(root)) {}

bool AlsaMicrophoneUsage::inputDeviceInUse() const {
  for (const auto& card : children(root_, [](const fs::path& p) { return hasPrefix(p, "card"); })) {
    for (const auto& device : children(card, isCaptureDevice)) {
      for (const auto& sub :
           children(device, [](const fs::path& p) { return hasPrefix(p, "sub"); })) {
        if (isRunning(sub / "status")) return true;
      }
    }
  }
  return false;
}

}  // namespace bramblet
