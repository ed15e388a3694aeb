#include "platform/finder/TrashContents.h"

#include <fcntl.h>
#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <exception>
#include <limits>
#include <system_error>
#include <thread>

#include "platform/finder/DirectoryStream.h"
#include "platform/finder/FolderWalk.h"
#include "platform/finder/MountBoundary.h"
#include "platform/finder/TrashFolder.h"
#include "platform/finder/TrashText.h"

namespace bramblet {
namespace {

// A .trashinfo is a few lines; anything larger is not one.
constexpr std::size_t trashInfoLimit = 64 * 1024;

std::int64_t saturatingSum(std::int64_t a, std::int64_t b) {
  constexpr std::int64_t max = std::numeric_limits<std::int64_t>::max();
  return a > max - b ? max : a + b;
}

[[noreturn]] void failReading(int error) {
  throw TrashAccessError(std::string("Finder got an error: The Trash couldn't be read (") +
                         strerrordesc_np(error) + ").");
}

// Adds up the bytes of a tree; another file system mounted inside holds no trashed bytes
// and counts as nothing.
class TreeSize final : public FolderWalk::Visitor {
 public:
  std::int64_t total() const { return total_; }

  FolderWalk::Opened openFolder(int parent, const char* name) override {
    UniqueFd fd(MountBoundary::openWithoutCrossing(
        parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) return {UniqueFd(), errno == EXDEV ? 0 : errno};
    return {std::move(fd), 0};
  }
  bool handle(int folder, const char* name, unsigned char, int& error) override {
    struct stat info {};
    if (!MountBoundary::statWithoutCrossing(folder, name, info)) {
      // Else removed while being measured, or a mount point.
      if (errno != ENOENT && errno != EXDEV) error = errno;
      return true;
    }
    if (S_ISDIR(info.st_mode)) return false;
    total_ = saturatingSum(total_, std::max<std::int64_t>(info.st_size, 0));
    return true;
  }
  int finishFolder(int, const char*, int error) override { return error; }

 private:
  std::int64_t total_ = 0;
};

std::optional<std::int64_t> treeSize(int parent, const char* name) {
  TreeSize size;
  if (FolderWalk::walk(parent, name, DT_UNKNOWN, size) != 0) return std::nullopt;
  return size.total();
}

constexpr std::string_view infoSuffix = ".trashinfo";

// The entry's .trashinfo, read into buffer; empty when there is none. Only a regular file is
// opened (opening a pipe lets its writer go on, a device may act): `listedRegular` when the
// folder's listing said it is one, else it is looked at first.
std::string_view readTrashInfo(int infoFolder, const std::string& entryName, bool listedRegular,
                               std::string& buffer) {
  char infoName[NAME_MAX + infoSuffix.size() + 1];
  if (entryName.size() > NAME_MAX) return {};
  std::memcpy(infoName, entryName.data(), entryName.size());
  std::memcpy(infoName + entryName.size(), infoSuffix.data(), infoSuffix.size());
  infoName[entryName.size() + infoSuffix.size()] = '\0';
  struct stat info {};
  if (!listedRegular &&
      (!MountBoundary::statWithoutCrossing(infoFolder, infoName, info) || !S_ISREG(info.st_mode))) {
    return {};
  }
  UniqueFd file(MountBoundary::openWithoutCrossing(infoFolder, infoName,
                                                   O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file.valid() || fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  buffer.resize(std::min<std::size_t>(trashInfoLimit, info.st_size));
  std::size_t filled = 0;
  while (filled < buffer.size()) {
    const ssize_t got = read(file.get(), buffer.data() + filled, buffer.size() - filled);
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got);
  }
  return std::string_view(buffer).substr(0, filled);
}

// A thread is started only for a part of at least this many info files: it costs more than
// reading fewer saves.
constexpr std::size_t readAheadPart = 1024;
constexpr unsigned readAheadThreads = 4;

// The processors this thread may run on.
unsigned usableProcessors() {
  cpu_set_t usable;
  if (sched_getaffinity(0, sizeof usable, &usable) == 0)
    return static_cast<unsigned>(CPU_COUNT(&usable));
  return std::thread::hardware_concurrency();
}

// How many parts to read count info files in, at once; 1 when not worth a thread.
std::size_t readAheadParts(std::size_t count) {
  const std::size_t threads = std::max(1u, std::min(readAheadThreads, usableProcessors()));
  return std::max<std::size_t>(1, std::min(threads, count / readAheadPart));
}

// Runs work on [0, count) in `parts` ranges at once, the first on this thread (and any that no
// thread could be started for); rethrows the first range's exception that there is.
template <class Work>
void inParallel(std::size_t count, std::size_t parts, const Work& work) {
  std::vector<std::exception_ptr> errors(parts);
  const auto run = [&](std::size_t part) {
    try {
      work(count * part / parts, count * (part + 1) / parts);
    } catch (...) {
      errors[part] = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> threads;
    threads.reserve(parts);
    for (std::size_t part = 1; part < parts; ++part) {
      try {
        threads.emplace_back(run, part);
      } catch (const std::system_error&) {
        run(part);
      }
    }
    run(0);
  }
  for (const std::exception_ptr& error : errors) {
    if (error) std::rethrow_exception(error);
  }
}

}  // namespace

TrashContents::TrashContents(const TrashRoots& roots, TrashInfoCache* names) : names_(names) {
  if (names != nullptr) namesLock_ = names->beginRead();
  for (TrashFolder& trash : TrashFolder::openAll(roots)) {
    if (!trash.fd.valid()) failReading(trash.openError);
    UniqueFd files(MountBoundary::openWithoutCrossing(
        trash.fd.get(), "files", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!files.valid()) {
      if (errno == ENOENT) continue;  // nothing trashed there yet
      failReading(errno);
    }
    Folder folder;
    folder.filesUrl = TrashText::fileUrl(trash.path + "/files/", false);
    folder.files = std::move(files);
    folder.info = UniqueFd(MountBoundary::openWithoutCrossing(
        trash.fd.get(), "info", O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (names != nullptr && folder.info.valid()) folder.names = names->namesOf(folder.info.get());
    const std::size_t index = folders_.size();
    const std::size_t firstEntry = entries_.size();
    DirectoryStream listing(fcntl(folder.files.get(), F_DUPFD_CLOEXEC, 0));
    while (const dirent* entry = listing.next()) {
      entries_.push_back({index, entry->d_name, entry->d_type});
    }
    if (listing.error() != 0) failReading(listing.error());
    std::sort(entries_.begin() + static_cast<std::ptrdiff_t>(firstEntry), entries_.end(),
              [](const TrashEntry& a, const TrashEntry& b) { return a.name < b.name; });
    folder.firstEntry = firstEntry;
    folder.endEntry = entries_.size();
    folders_.push_back(std::move(folder));
  }
}

TrashContents::~TrashContents() {
  if (names_ != nullptr) names_->finishRead();
}

std::optional<struct stat> TrashContents::status(const TrashEntry& entry) const {
  struct stat info {};
  if (entry.type == DT_DIR) {
    info.st_mode = S_IFDIR;
    return info;
  }
  if (MountBoundary::statWithoutCrossing(folders_[entry.folder].files.get(), entry.name.c_str(),
                                         info)) {
    return info;
  }
  if (errno == EXDEV) {
    info.st_mode = entry.type == DT_UNKNOWN ? S_IFDIR : DTTOIF(entry.type);
    return info;
  }
  if (errno != ENOENT) failReading(errno);
  return std::nullopt;
}

std::string_view TrashContents::url(const TrashEntry& entry, bool isFolder) const {
  urlBuffer_.assign(folders_[entry.folder].filesUrl);
  TrashText::appendPercentEncoded(urlBuffer_, entry.name);
  if (isFolder) urlBuffer_ += '/';
  return urlBuffer_;
}

std::string_view TrashContents::displayName(const TrashEntry& entry) const {
  const Folder& folder = folders_[entry.folder];
  if (folder.names != nullptr) {
    if (const auto known = folder.names->find(entry.name)) return *known;
  }
  const std::string_view name =
      TrashText::validUtf8(originalName(folder, entry).value_or(entry.name), nameBuffer_);
  if (folder.names != nullptr) folder.names->remember(entry.name, name);
  return name;
}

// From the entry's info file, or what was read of it ahead (entry is one of entries()).
std::optional<std::string_view> TrashContents::originalName(const Folder& folder,
                                                            const TrashEntry& entry) const {
  if (!folder.info.valid()) return std::nullopt;
  const auto* listed = infoListing(folder);
  const auto position = static_cast<std::size_t>(&entry - entries_.data());
  if (!folder.namesReadAhead.empty() && position >= folder.firstEntry &&
      position < folder.endEntry) {
    const auto& name = folder.namesReadAhead[position - folder.firstEntry];
    if (!name) return std::nullopt;
    return *name;
  }
  return readOriginalName(folder.info.get(), entry.name, listed, infoBuffer_, decodedBuffer_);
}

// With a listing of the folder, the info file is read when listed as a regular file (or
// without a type given) and otherwise there is none; without one, it is looked at first.
std::optional<std::string_view> TrashContents::readOriginalName(
    int infoFolder, const std::string& entry, const std::vector<ListedInfo>* listed,
    std::string& info, std::string& decoded) {
  bool listedRegular = false;
  if (listed != nullptr) {
    const auto found = std::lower_bound(
        listed->begin(), listed->end(), entry,
        [](const ListedInfo& i, const std::string& name) { return i.entry < name; });
    if (found == listed->end() || found->entry != entry) return std::nullopt;
    listedRegular = found->isRegular;
  }
  return TrashText::originalName(readTrashInfo(infoFolder, entry, listedRegular, info), decoded);
}

// When nothing is known of a folder's names, most of its info files are to be read: one
// listing tells which are regular files, instead of a look at each, and many are read at once.
const std::vector<TrashContents::ListedInfo>* TrashContents::infoListing(
    const Folder& folder) const {
  if (!folder.listingDecided) {
    folder.listingDecided = true;
    if (folder.names == nullptr || folder.names->knowsNone()) {
      folder.listedInfo = listInfo(folder.info.get());
      if (folder.listedInfo) readNamesAhead(folder);
    }
  }
  return folder.listedInfo ? &*folder.listedInfo : nullptr;
}

// Reading an info file is mostly waiting on system calls, which threads make side by side.
void TrashContents::readNamesAhead(const Folder& folder) const {
  const std::size_t count = folder.endEntry - folder.firstEntry;
  const std::size_t parts = readAheadParts(count);
  if (parts < 2) return;
  folder.namesReadAhead.resize(count);
  inParallel(count, parts, [&](std::size_t begin, std::size_t end) {
    std::string info;
    std::string decoded;
    for (std::size_t i = begin; i < end; ++i) {
      const auto name = readOriginalName(folder.info.get(), entries_[folder.firstEntry + i].name,
                                         &*folder.listedInfo, info, decoded);
      if (name) folder.namesReadAhead[i].emplace(*name);
    }
  });
}

std::optional<std::vector<TrashContents::ListedInfo>> TrashContents::listInfo(int infoFolder) {
  std::vector<ListedInfo> listed;
  DirectoryStream listing(MountBoundary::openWithoutCrossing(
      infoFolder, ".", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  while (const dirent* entry = listing.next()) {
    const std::string_view name = entry->d_name;
    if (!name.ends_with(infoSuffix) || (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN)) {
      continue;
    }
    listed.push_back(
        {std::string(name.substr(0, name.size() - infoSuffix.size())), entry->d_type == DT_REG});
  }
  if (listing.fd() < 0 || listing.error() != 0) return std::nullopt;
  std::sort(listed.begin(), listed.end(),
            [](const ListedInfo& a, const ListedInfo& b) { return a.entry < b.entry; });
  return listed;
}

std::optional<std::int64_t> TrashContents::measure(const TrashEntry& entry) const {
  return treeSize(folders_[entry.folder].files.get(), entry.name.c_str());
}

}  // namespace bramblet
