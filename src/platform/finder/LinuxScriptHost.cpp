#include "platform/finder/LinuxScriptHost.h"

#include <exception>
#include <unordered_map>

#include "platform/finder/TrashContents.h"
#include "platform/finder/TrashFolder.h"
#include "platform/finder/TrashRemoval.h"

namespace bramblet {
namespace {

constexpr TypeCode folderClass{"cfol"};
constexpr TypeCode documentFileClass{"docf"};

Descriptor sizeOf(const struct stat& status) {
  if (S_ISDIR(status.st_mode)) return Descriptor::missingValue();  // measured by the sizing script
  return Descriptor::real(static_cast<double>(status.st_size));
}

std::string_view specialFileType(mode_t mode) {
  if (S_ISDIR(mode)) return "inode/directory";
  if (S_ISLNK(mode)) return "inode/symlink";
  if (S_ISFIFO(mode)) return "inode/fifo";
  if (S_ISSOCK(mode)) return "inode/socket";
  if (S_ISCHR(mode)) return "inode/chardevice";
  if (S_ISBLK(mode)) return "inode/blockdevice";
  return {};
}

// Kind texts stay where MimeKinds keeps them, so their addresses tell them apart.
class SharedTexts {
 public:
  Descriptor descriptor(const std::string& text) {
    auto found = descriptors_.find(&text);
    if (found == descriptors_.end())
      found = descriptors_.emplace(&text, Descriptor::text(text)).first;
    return found->second;
  }

 private:
  std::unordered_map<const std::string*, Descriptor> descriptors_;
};

ScriptResult failure(int number, std::string message) {
  return {std::nullopt, ScriptErrorInfo{number, std::move(message)}};
}

}  // namespace

LinuxScriptHost::LinuxScriptHost(TrashRoots roots) : roots_(std::move(roots)) {}

bool LinuxScriptHost::compile(std::string_view source) {
  return FinderScript::parse(source).has_value();
}

ScriptResult LinuxScriptHost::run(std::string_view source) {
  const auto script = FinderScript::parse(source);
  if (!script) return failure(syntaxError, "The script isn't one the Trash can answer.");
  try {
    return answer(*script);
  } catch (const std::exception& error) {
    return failure(eventFailed, error.what());
  }
}

ScriptResult LinuxScriptHost::answer(const FinderScript& script) {
  switch (script.form) {
    case FinderScript::Form::summary:
      return {summary(), std::nullopt};
    case FinderScript::Form::items:
      return {items(), std::nullopt};
    case FinderScript::Form::sizing:
      return {sizes(script.positions), std::nullopt};
    case FinderScript::Form::emptyTrash:
      return emptyTrash();
  }
  return failure(syntaxError, "The script isn't one the Trash can answer.");
}

std::optional<Descriptor> LinuxScriptHost::targetForBundleIdentifier(
    std::string_view bundleIdentifier) {
  if (bundleIdentifier.empty()) return std::nullopt;
  return Descriptor::applicationBundleIdentifier(bundleIdentifier);
}

std::int32_t LinuxScriptHost::determinePermission(const Descriptor& target, TypeCode, TypeCode,
                                                  bool) {
  const bool fileManager = target.descriptorType() == Descriptor::bundleIdentifierType &&
                           target.stringValue() == fileManagerBundleIdentifier;
  return fileManager ? permissionGranted : applicationNotRunning;
}

// {count, URLs, sizes}; a folder's size is the missing value.
Descriptor LinuxScriptHost::summary() const {
  const TrashContents contents(roots_);
  TextPool texts;
  std::vector<Descriptor> urls;
  std::vector<Descriptor> sizes;
  urls.reserve(contents.entries().size());
  sizes.reserve(contents.entries().size());
  for (const TrashEntry& entry : contents.entries()) {
    const auto status = contents.status(entry);
    if (!status) continue;  // gone since the listing
    urls.push_back(texts.text(contents.url(entry, S_ISDIR(status->st_mode))));
    sizes.push_back(sizeOf(*status));
  }
  const auto count = static_cast<std::int32_t>(urls.size());
  return Descriptor::list({Descriptor::int32(count), Descriptor::list(std::move(urls)),
                           Descriptor::list(std::move(sizes))});
}

// {URLs, names, sizes, kinds, classes}.
Descriptor LinuxScriptHost::items() {
  const TrashContents contents(roots_, &names_);
  std::vector<Descriptor> columns[5];
  for (auto& column : columns) column.reserve(contents.entries().size());
  auto& [urls, names, sizes, kinds, classes] = columns;
  // Descriptors are immutable, so items of one kind or class share one.
  TextPool texts;
  SharedTexts kindTexts;
  const Descriptor folder = Descriptor::typeCode(folderClass);
  const Descriptor documentFile = Descriptor::typeCode(documentFileClass);
  for (const TrashEntry& entry : contents.entries()) {
    const auto status = contents.status(entry);
    if (!status) continue;
    const bool isFolder = S_ISDIR(status->st_mode);
    const std::string_view name = contents.displayName(entry);
    const std::string_view special = specialFileType(status->st_mode);
    urls.push_back(texts.text(contents.url(entry, isFolder)));
    sizes.push_back(sizeOf(*status));
    kinds.push_back(kindTexts.descriptor(special.empty() ? kinds_.kindForFileName(name)
                                                         : kinds_.kindForType(special)));
    names.push_back(texts.text(name));
    classes.push_back(isFolder ? folder : documentFile);
  }
  std::vector<Descriptor> reply;
  for (auto& column : columns) reply.push_back(Descriptor::list(std::move(column)));
  return Descriptor::list(std::move(reply));
}

// {{URL, size}, ...} for the positions that name an item; -1 for one that can't be read.
Descriptor LinuxScriptHost::sizes(const std::vector<std::int64_t>& positions) const {
  const TrashContents contents(roots_);
  const auto& entries = contents.entries();
  std::vector<Descriptor> pairs;
  for (std::int64_t position : positions) {
    if (position < 1 || static_cast<std::uint64_t>(position) > entries.size()) continue;
    const TrashEntry& entry = entries[static_cast<std::size_t>(position - 1)];
    const auto status = contents.status(entry);
    if (!status) continue;
    const auto size = contents.measure(entry);
    pairs.push_back(Descriptor::list(
        {Descriptor::text(contents.url(entry, S_ISDIR(status->st_mode))),
         size ? Descriptor::real(static_cast<double>(*size)) : Descriptor::int32(-1)}));
  }
  return Descriptor::list(std::move(pairs));
}

ScriptResult LinuxScriptHost::emptyTrash() const {
  TrashRemoval removal(roots_.uid);
  for (const TrashFolder& folder : TrashFolder::openAll(roots_)) removal.empty(folder);
  const std::string message = removal.failureMessage();
  if (!message.empty()) return failure(eventFailed, message);
  return {Descriptor::null(), std::nullopt};
}

}  // namespace bramblet
