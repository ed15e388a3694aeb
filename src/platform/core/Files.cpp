#include "platform/core/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <random>
#include <set>

namespace bramblet::Files {

namespace fs = std::filesystem;

namespace {

std::error_code lastError() { return {errno, std::system_category()}; }

// An XDG folder variable, else HOME + fallback. Relative values are invalid by the XDG rules.
std::optional<fs::path> xdgFolder(const Environment& environment, std::string_view variable,
                                  const fs::path& homeFallback) {
  if (auto value = environment(variable); value && fs::path(*value).is_absolute()) {
    return fs::path(*value);
  }
  if (auto home = environment("HOME"); home && fs::path(*home).is_absolute()) {
    return fs::path(*home) / homeFallback;
  }
  return std::nullopt;
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now so that a failing close (delayed write errors) is seen.
  std::error_code close() {
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? std::error_code() : lastError();
  }

 private:
  int fd_;
};

std::error_code writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

fs::path temporarySibling(const fs::path& file) {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  auto name = "." + file.filename().string() + ".tmp-" + std::to_string(generator() % 1000000000);
  return file.parent_path() / name;
}

std::error_code flushFolder(const fs::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.valid()) return lastError();
  return ::fsync(fd.get()) == 0 ? std::error_code() : lastError();
}

// Keeps the permission bits of the file being replaced; new files get the usual 0644.
mode_t modeFor(const fs::path& file) {
  struct stat existing {};
  if (::stat(file.c_str(), &existing) == 0) return existing.st_mode & 07777;
  return 0644;
}

std::error_code writeTemporary(const fs::path& temporary, std::string_view bytes, mode_t mode) {
  FileDescriptor fd(
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
  if (!fd.valid()) return lastError();
  if (auto error = writeAll(fd.get(), bytes)) return error;
  if (::fsync(fd.get()) != 0) return lastError();
  return fd.close();
}

}  // namespace

Environment processEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
}

std::optional<fs::path> applicationSupportFolder(const Environment& environment) {
  return xdgFolder(environment, "XDG_DATA_HOME", ".local/share");
}

std::optional<fs::path> configFolder(const Environment& environment) {
  return xdgFolder(environment, "XDG_CONFIG_HOME", ".config");
}

std::error_code writeAtomically(const fs::path& file, std::string_view bytes) {
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  fs::path temporary;
  std::error_code error;
  // A leftover temporary of a crashed writer may hold the name; another name will do.
  for (int attempt = 0; attempt < 8; ++attempt) {
    temporary = temporarySibling(file);
    error = writeTemporary(temporary, bytes, modeFor(file));
    if (error != std::errc::file_exists) break;
  }
  if (error) {
    if (error != std::errc::file_exists) ::unlink(temporary.c_str());
    return error;
  }
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    auto error = lastError();
    ::unlink(temporary.c_str());
    return error;
  }
  // The rename has replaced the file; a folder that cannot be flushed (some file systems
  // refuse) makes it less durable, not wrong, so it is not reported as a failed write.
  (void)flushFolder(folder);
  return {};
}

namespace {

struct SaveFailureLog {
  std::mutex mutex;
  std::function<void(std::string_view)> log;
  std::set<std::string> told;
};

SaveFailureLog& saveFailureLog() {
  static SaveFailureLog instance;
  return instance;
}

}  // namespace

void setSaveFailureLog(std::function<void(std::string_view line)> log) {
  auto& failures = saveFailureLog();
  const std::lock_guard lock(failures.mutex);
  failures.log = std::move(log);
  failures.told.clear();
}

void reportSaveFailure(const fs::path& file, std::error_code error) {
  if (!error) return;
  auto& failures = saveFailureLog();
  const std::lock_guard lock(failures.mutex);
  if (!failures.log) return;
  const std::string line = "Bramblet: couldn't save " + file.string() + ": " + error.message();
  if (failures.told.insert(line).second) failures.log(line);
}

namespace {

// Renames without replacing: EEXIST when the name is taken, whatever stands there. A file
// system without the no-replace rename gets a hard link and an unlink instead, which refuse
// a taken name just the same (and do not move folders).
int renameWithoutReplacing(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL) return errno;
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());  // kept at `to` either way; the store's write replaces the name
  return 0;
}

}  // namespace

std::optional<fs::path> keepAside(const fs::path& file, std::error_code& error) {
  error.clear();
  for (int attempt = 1; attempt <= keepAsideNames; ++attempt) {
    fs::path aside = file;
    aside += attempt == 1 ? ".unreadable" : ".unreadable-" + std::to_string(attempt);
    const int failure = renameWithoutReplacing(file, aside);
    if (failure == 0) return aside;
    if (failure == EEXIST) continue;
    if (failure != ENOENT) error = {failure, std::system_category()};
    return std::nullopt;
  }
  error = std::make_error_code(std::errc::file_exists);
  return std::nullopt;
}

ReadResult readWholeFile(const fs::path& file, std::uintmax_t maxBytes) {
  ReadResult result;
  // O_NONBLOCK: a named pipe in the file's place must not hang the reader in open().
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (!fd.valid()) {
    result.error = lastError();
    result.status = errno == ENOENT ? ReadStatus::missing : ReadStatus::failed;
    return result;
  }
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    result.error = lastError();
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = std::make_error_code(std::errc::invalid_argument);
    return result;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    result.status = ReadStatus::tooLarge;
    result.error = std::make_error_code(std::errc::file_too_large);
    return result;
  }
  // Read up to one byte past the limit: a file that grows while we read is refused too.
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      result.error = lastError();
      return result;
    }
    if (got == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > maxBytes) {
      result.status = ReadStatus::tooLarge;
      result.error = std::make_error_code(std::errc::file_too_large);
      return result;
    }
  }
  result.status = ReadStatus::ok;
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace bramblet::Files
