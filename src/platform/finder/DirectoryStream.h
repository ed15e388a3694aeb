#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace bramblet {

// Reads the entries of an open folder, "." and ".." left out; owns the descriptor.
class DirectoryStream {
 public:
  explicit DirectoryStream(int fd) : dir_(fd >= 0 ? fdopendir(fd) : nullptr) {
    if (dir_ == nullptr) {
      error_ = fd >= 0 ? errno : EBADF;
      if (fd >= 0) ::close(fd);
    }
  }
  DirectoryStream(const DirectoryStream&) = delete;
  DirectoryStream& operator=(const DirectoryStream&) = delete;
  ~DirectoryStream() {
    if (dir_ != nullptr) closedir(dir_);
  }

  int fd() const { return dir_ != nullptr ? dirfd(dir_) : -1; }
  // The next entry, or nullptr at the end or after a failure (see error()).
  const dirent* next() {
    if (dir_ == nullptr) return nullptr;
    while (true) {
      errno = 0;
      const dirent* entry = readdir(dir_);
      if (entry == nullptr) {
        error_ = errno;
        return nullptr;
      }
      if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
        return entry;
      }
    }
  }
  // errno of a failed open or read; 0 when none failed.
  int error() const { return error_; }

 private:
  DIR* dir_;
  int error_ = 0;
};

}  // namespace bramblet
