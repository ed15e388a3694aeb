#include "platform/finder/TrashFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/finder/MountBoundary.h"

namespace bramblet {
namespace {

constexpr int directoryFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

using namespace std::string_view_literals;

// Volumes that never hold a user's files; looking at some (autofs) would even mount them.
constexpr std::array pseudoFileSystems{
    "autofs"sv,     "binfmt_misc"sv, "bpf"sv,      "cgroup"sv,   "cgroup2"sv, "configfs"sv,
    "debugfs"sv,    "devpts"sv,      "devtmpfs"sv, "efivarfs"sv, "fusectl"sv, "hugetlbfs"sv,
    "mqueue"sv,     "nsfs"sv,        "proc"sv,     "pstore"sv,   "ramfs"sv,   "rpc_pipefs"sv,
    "securityfs"sv, "selinuxfs"sv,   "sysfs"sv,    "tmpfs"sv,    "tracefs"sv};

// Volumes whose every access may wait on a server or a user-space process that no longer
// answers; fuse.* (sshfs and the like) too, but not fuseblk (ntfs-3g, exfat on a local disk).
constexpr std::array remoteFileSystems{"nfs"sv,   "nfs4"sv,      "cifs"sv,  "smb3"sv,
                                       "smbfs"sv, "ncpfs"sv,     "afs"sv,   "ceph"sv,
                                       "9p"sv,    "glusterfs"sv, "davfs"sv, "fuse"sv};

bool isRemote(std::string_view type) {
  return type.starts_with("fuse.") || std::find(remoteFileSystems.begin(), remoteFileSystems.end(),
                                                type) != remoteFileSystems.end();
}

constexpr std::array kernelFolders{"/proc"sv, "/sys"sv, "/dev"sv, "/run"sv};
// Where udisks2 mounts removable drives, inside the system's /run.
constexpr std::string_view removableMedia = "/run/media";

bool isUnder(std::string_view path, std::string_view folder) {
  return path == folder || (path.starts_with(folder) && path[folder.size()] == '/');
}

// Mount table fields escape spaces, tabs, newlines and backslashes as \ooo.
std::string unescapedField(std::string_view field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    const auto isOctal = [&](std::size_t j) { return field[j] >= '0' && field[j] <= '7'; };
    if (field[i] == '\\' && i + 3 < field.size() && isOctal(i + 1) && isOctal(i + 2) &&
        isOctal(i + 3)) {
      text += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 +
                                (field[i + 3] - '0'));
      i += 3;
    } else {
      text += field[i];
    }
  }
  return text;
}

bool number(std::string_view text, std::uint64_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// A mount table's major:minor.
bool deviceNumber(std::string_view text, dev_t& device) {
  const std::size_t colon = text.find(':');
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  if (colon == std::string_view::npos || !number(text.substr(0, colon), major) ||
      !number(text.substr(colon + 1), minor)) {
    return false;
  }
  device = makedev(major, minor);
  return true;
}

std::vector<std::string_view> fields(std::string_view line) {
  std::vector<std::string_view> result;
  std::size_t start = 0;
  while (start < line.size()) {
    const std::size_t end = std::min(line.find(' ', start), line.size());
    if (end > start) result.push_back(line.substr(start, end - start));
    start = end + 1;
  }
  return result;
}

bool ownedDirectory(int fd, uid_t uid) {
  struct stat info {};
  return fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == uid;
}

UniqueFd openChecked(int parent, const char* name, uid_t uid) {
  UniqueFd fd(MountBoundary::openWithoutCrossing(parent, name, directoryFlags | O_NOFOLLOW));
  if (fd.valid() && !ownedDirectory(fd.get(), uid)) fd.reset();
  return fd;
}

// $topdir/.Trash/$uid, only when .Trash is a real folder with the sticky bit.
UniqueFd openSharedTrash(int top, uid_t uid) {
  UniqueFd shared(MountBoundary::openWithoutCrossing(top, ".Trash", directoryFlags | O_NOFOLLOW));
  struct stat info {};
  if (!shared.valid() || fstat(shared.get(), &info) != 0 || !S_ISDIR(info.st_mode) ||
      (info.st_mode & S_ISVTX) == 0) {
    return UniqueFd();
  }
  return openChecked(shared.get(), std::to_string(uid).c_str(), uid);
}

// The home trash itself may be a link the user made (to keep the Trash on a bigger disk, say),
// never one someone else planted: a link is followed only when it is the user's own.
UniqueFd openHomeTrash(const std::string& path, uid_t uid) {
  struct stat link {};
  if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) && link.st_uid != uid) {
    errno = EACCES;
    return UniqueFd();
  }
  return UniqueFd(open(path.c_str(), directoryFlags));
}

// Why the open home trash may not be used, 0 when it may: it and its files/ and info/, where
// present, must be the user's own folders, and files/ and info/ no links, so no one else's
// folder is read or emptied as the user's Trash.
int homeTrashError(int trash, uid_t uid) {
  if (!ownedDirectory(trash, uid)) return EACCES;
  for (const char* part : {"files", "info"}) {
    struct stat info {};
    if (!MountBoundary::statWithoutCrossing(trash, part, info)) {
      if (errno == ENOENT) continue;
      return errno;
    }
    if (!S_ISDIR(info.st_mode)) return ENOTDIR;
    if (info.st_uid != uid) return EACCES;
  }
  return 0;
}

std::string readFile(const std::string& path) {
  std::ifstream file(path);
  std::stringstream contents;
  contents << file.rdbuf();
  return contents.str();
}

class FolderSet {
 public:
  void add(std::string path, UniqueFd fd, int openError) {
    struct stat info {};
    if (fd.valid() && fstat(fd.get(), &info) == 0) {
      const auto identity = std::make_pair(info.st_dev, info.st_ino);
      if (std::find(seen_.begin(), seen_.end(), identity) != seen_.end()) return;
      seen_.push_back(identity);
    }
    folders_.push_back(TrashFolder{std::move(path), std::move(fd), openError});
  }
  std::vector<TrashFolder> take() { return std::move(folders_); }

 private:
  std::vector<TrashFolder> folders_;
  std::vector<std::pair<dev_t, ino_t>> seen_;
};

}  // namespace

std::vector<TrashFolder::Volume> TrashFolder::volumes(std::string_view mountInfo) {
  std::vector<Volume> found;
  while (!mountInfo.empty()) {
    const std::size_t end = std::min(mountInfo.find('\n'), mountInfo.size());
    const auto parts = fields(mountInfo.substr(0, end));
    mountInfo.remove_prefix(std::min(end + 1, mountInfo.size()));
    // ID parent major:minor root mount-point options [optional...] - type source super
    const auto separator = std::find(parts.begin(), parts.end(), "-");
    if (parts.size() < 5 || separator == parts.end() || separator + 1 == parts.end()) continue;
    std::uint64_t mountId = 0;
    dev_t device = 0;
    if (!number(parts[0], mountId) || !deviceNumber(parts[2], device)) continue;
    const std::string point = unescapedField(parts[4]);
    const std::string_view type = *(separator + 1);
    const bool pseudo = std::find(pseudoFileSystems.begin(), pseudoFileSystems.end(), type) !=
                        pseudoFileSystems.end();
    const bool kernel =
        !isUnder(point, removableMedia) &&
        std::any_of(kernelFolders.begin(), kernelFolders.end(),
                    [&](std::string_view folder) { return isUnder(point, folder); });
    if (!pseudo && !isRemote(type) && !kernel && point.starts_with('/')) {
      found.push_back({point, mountId, device});
    }
  }
  return found;
}

std::vector<TrashFolder> TrashFolder::openAll(const TrashRoots& roots) {
  FolderSet folders;
  if (!roots.homeTrash.empty()) {
    UniqueFd home = openHomeTrash(roots.homeTrash, roots.uid);
    const int error = home.valid() ? homeTrashError(home.get(), roots.uid) : errno;
    if (error != 0) home.reset();
    if (error != ENOENT) folders.add(roots.homeTrash, std::move(home), error);
  }
  if (roots.mountTable.empty()) return folders.take();
  const std::string uidText = std::to_string(roots.uid);
  for (const Volume& volume : volumes(readFile(roots.mountTable))) {
    // A link or folder put in the mounted volume's place is no volume.
    UniqueFd top(open(volume.mountPoint.c_str(), directoryFlags));
    if (!top.valid() || !MountBoundary::onMount(top.get(), volume.mountId, volume.device)) {
      continue;
    }
    const std::string base = volume.mountPoint == "/" ? "" : volume.mountPoint;
    if (UniqueFd shared = openSharedTrash(top.get(), roots.uid); shared.valid()) {
      folders.add(base + "/.Trash/" + uidText, std::move(shared), 0);
    }
    const std::string ownName = ".Trash-" + uidText;
    if (UniqueFd own = openChecked(top.get(), ownName.c_str(), roots.uid); own.valid()) {
      folders.add(base + "/" + ownName, std::move(own), 0);
    }
  }
  return folders.take();
}

}  // namespace bramblet
