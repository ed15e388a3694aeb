#include "TrashFixture.h"

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <vector>

namespace bramblet::testing {

namespace fs = std::filesystem;

struct WithoutFileCapabilities::Saved {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[2]{};
};

WithoutFileCapabilities::WithoutFileCapabilities() : saved_(new Saved) {
  syscall(SYS_capget, &saved_->header, saved_->data);
  Saved reduced = *saved_;
  const auto bypassing =
      (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);
  reduced.data[0].effective &= ~bypassing;
  syscall(SYS_capset, &reduced.header, reduced.data);
}

WithoutFileCapabilities::~WithoutFileCapabilities() {
  syscall(SYS_capset, &saved_->header, saved_->data);
  delete saved_;
}

TrashFixture::TrashFixture() {
  fs::create_directories(files());
  fs::create_directories(info());
  fs::create_directories(outside() / "folder");
  write(outside() / "precious.txt", "keep me");
  write(outside() / "folder" / "inner.txt", std::string(10000, 'x'));
}

TrashRoots TrashFixture::roots() const {
  TrashRoots roots;
  roots.homeTrash = trash();
  roots.uid = geteuid();
  return roots;
}

void TrashFixture::write(const fs::path& path, std::string_view contents) {
  std::ofstream(path, std::ios::binary) << contents;
}

void TrashFixture::trashFile(const std::string& name, std::string_view contents,
                             const std::string& originalPath) const {
  write(files() / name, contents);
  writeInfo(name, originalPath.empty() ? "/home/user/" + name : originalPath);
}

void TrashFixture::writeInfo(const std::string& entryName, const std::string& pathValue) const {
  write(info() / (entryName + ".trashinfo"),
        "[Trash Info]\nPath=" + pathValue + "\nDeletionDate=2026-12-01T10:00:00\n");
}

void TrashFixture::backdate(const fs::path& path, int seconds) {
  fs::last_write_time(path, fs::last_write_time(path) - std::chrono::seconds(seconds));
}

std::string treeChecksum(const fs::path& root, const fs::path& skip) {
  std::vector<std::string> lines;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const auto& entry = *it;
    if (entry.path() == skip) {
      it.disable_recursion_pending();
      continue;
    }
    struct stat status {};
    lstat(entry.path().c_str(), &status);
    std::ostringstream line;
    line << entry.path().string() << ' ' << std::oct << status.st_mode << std::dec << ' '
         << status.st_size << ' ';
    if (S_ISLNK(status.st_mode)) {
      line << fs::read_symlink(entry.path()).string();
    } else if (S_ISREG(status.st_mode)) {
      std::ifstream file(entry.path(), std::ios::binary);
      line << std::hash<std::string>{}(std::string(std::istreambuf_iterator<char>(file), {}));
    }
    lines.push_back(line.str());
  }
  std::sort(lines.begin(), lines.end());
  std::ostringstream all;
  for (const auto& line : lines) all << line << '\n';
  return all.str();
}

}  // namespace bramblet::testing
