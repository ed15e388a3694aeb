#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>

namespace bramblet {

// The one file a store keeps in the application's folder: read once, rewritten whole.
// A file that is there but cannot be read or decoded is kept aside before the first write
// (Files::keepAside: "<name>.unreadable", "-2", ..., never over anything), so the user's
// data survives a corrupt byte; only a file that cannot be moved is written over.
class StoreFile {
 public:
  explicit StoreFile(std::optional<std::filesystem::path> path) : path_(std::move(path)) {}

  // The first Application Support folder, then "Bramblet", then `fileName`; absent when the
  // platform has no such folder.
  static std::optional<std::filesystem::path> defaultPath(std::string_view fileName);

  const std::optional<std::filesystem::path>& path() const { return path_; }

  // Hands the file's bytes to `decode`. False when there is no path or file, or when the
  // file cannot be read (too large, not a regular file) or `decode` refuses it; the last
  // two mark the file to be kept aside. A blank file holds nothing to keep.
  bool read(const std::function<bool(std::string_view bytes)>& decode);

  // Creates the folder, keeps an unreadable file aside, then replaces the file atomically.
  std::error_code write(std::string_view bytes);

  // Where an unreadable file was moved; absent until that happened.
  const std::optional<std::filesystem::path>& keptAside() const { return keptAside_; }

 private:
  void keepUnreadableAside();

  std::optional<std::filesystem::path> path_;
  bool holdsUnreadable_ = false;
  std::optional<std::filesystem::path> keptAside_;
};

}  // namespace bramblet
