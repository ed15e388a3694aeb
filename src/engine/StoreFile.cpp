#include "engine/StoreFile.h"

#include "platform/core/Files.h"

namespace bramblet {

namespace fs = std::filesystem;

namespace {

bool isBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == text.npos; }

}  // namespace

std::optional<fs::path> StoreFile::defaultPath(std::string_view fileName) {
  auto folder = Files::applicationSupportFolder();
  if (!folder) return std::nullopt;
  return *folder / "Bramblet" / fileName;
}

bool StoreFile::read(const std::function<bool(std::string_view bytes)>& decode) {
  if (!path_) return false;
  auto contents = Files::readWholeFile(*path_);
  switch (contents.status) {
    case Files::ReadStatus::missing:
      return false;
    case Files::ReadStatus::ok:
      if (decode(contents.bytes)) return true;
      holdsUnreadable_ = !isBlank(contents.bytes);
      return false;
    case Files::ReadStatus::tooLarge:
    case Files::ReadStatus::failed:
      holdsUnreadable_ = true;
      return false;
  }
  return false;
}

void StoreFile::keepUnreadableAside() {
  std::error_code error;
  keptAside_ = Files::keepAside(*path_, error);
  if (!error) holdsUnreadable_ = false;  // kept, or gone already
}

std::error_code StoreFile::write(std::string_view bytes) {
  if (!path_) return std::make_error_code(std::errc::no_such_file_or_directory);
  std::error_code error;
  fs::create_directories(path_->parent_path(), error);  // failure shows in the write below
  if (holdsUnreadable_) keepUnreadableAside();  // written over all the same when it still fails
  error = Files::writeAtomically(*path_, bytes);
  Files::reportSaveFailure(*path_, error);
  if (!error) holdsUnreadable_ = false;
  return error;
}

}  // namespace bramblet
