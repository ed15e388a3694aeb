#include "platform/desktop/AutostartLoginItem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace bramblet {

namespace {

std::string errnoText(const std::string& what, int error) {
  return what + ": " + std::strerror(error);
}

// Exec= takes a quoted argument: inside the quotes ", `, $ and \ are escaped with a backslash,
// then the string-value escaping doubles every backslash again, and % is doubled for field codes.
std::optional<std::string> quotedExec(const std::string& path) {
  std::string out = "\"";
  for (const char c : path) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return std::nullopt;
    switch (c) {
      case '"':
      case '`':
      case '$':
        out += "\\\\";
        out += c;
        break;
      case '\\':
        out += "\\\\\\\\";
        break;
      case '%':
        out += "%%";
        break;
      default:
        out += c;
    }
  }
  return out + "\"";
}

std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                               const std::string& text) {
  std::string temp = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) return errnoText("couldn't create " + temp, errno);
  bool written = true;
  for (std::size_t done = 0; written && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += std::size_t(n);
  }
  const int writeError = errno;
  const bool flushed = written && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
  const int flushError = errno;
  ::close(fd);
  if (!flushed || ::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = !written ? writeError : !flushed ? flushError : errno;
    ::unlink(temp.c_str());
    return errnoText("couldn't write " + path.string(), error);
  }
  return std::nullopt;
}

}  // namespace

AutostartLoginItem::AutostartLoginItem(std::filesystem::path configHome,
                                       std::filesystem::path executable)
    : configHome_(std::move(configHome)), executable_(std::move(executable)) {}

AutostartLoginItem AutostartLoginItem::forCurrentUser() {
  std::filesystem::path configHome;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg == '/') {
    configHome = xdg;
  } else if (const char* home = std::getenv("HOME"); home && *home == '/') {
    configHome = std::filesystem::path(home) / ".config";
  }
  std::error_code error;
  std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return AutostartLoginItem(configHome, error ? std::filesystem::path() : executable);
}

std::filesystem::path AutostartLoginItem::entryPath() const {
  return configHome_ / "autostart" / "bramblet.desktop";
}

std::optional<std::string> AutostartLoginItem::entryText(const std::filesystem::path& executable) {
  const auto exec = quotedExec(executable.string());
  if (!exec || executable.empty()) return std::nullopt;
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=Bramblet\n"
         "Comment=Takes the Trash out once a week\n"
         "Exec=" +
         *exec +
         "\n"
         "Terminal=false\n"
         "X-GNOME-Autostart-enabled=true\n";
}

std::optional<std::string> AutostartLoginItem::setRegistered(bool registered) {
  if (configHome_.empty()) return "no configuration folder is known (XDG_CONFIG_HOME and HOME)";
  return registered ? writeEntry() : removeEntry();
}

bool AutostartLoginItem::isRegistered() const {
  std::error_code error;
  return !configHome_.empty() && std::filesystem::is_regular_file(entryPath(), error);
}

std::optional<std::string> AutostartLoginItem::writeEntry() const {
  const auto text = entryText(executable_);
  if (!text) return "the application's path can't be written into an autostart entry";
  std::error_code error;
  std::filesystem::create_directories(entryPath().parent_path(), error);
  if (error)
    return "couldn't create " + entryPath().parent_path().string() + ": " + error.message();
  return writeFileAtomically(entryPath(), *text);
}

std::optional<std::string> AutostartLoginItem::removeEntry() const {
  if (::unlink(entryPath().c_str()) != 0 && errno != ENOENT) {
    return errnoText("couldn't remove " + entryPath().string(), errno);
  }
  return std::nullopt;
}

}  // namespace bramblet
