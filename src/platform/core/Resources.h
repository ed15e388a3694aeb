#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace bramblet {

// The application's read-only resources folder: fonts/, assets/ (colors.json, images/),
// sounds/ and data files such as PileLayouts.json. A resource that is not there is absent;
// nothing here throws.
class Resources {
 public:
  // An empty root holds nothing.
  explicit Resources(std::filesystem::path root);

  // The running program's resources, located once from /proc/self/exe.
  static const Resources& main();

  // <prefix>/share/bramblet for an executable at <prefix>/bin/NAME when that folder exists,
  // else `buildTreeFolder` when it exists, else an empty path.
  static std::filesystem::path locate(const std::filesystem::path& executable,
                                      const std::filesystem::path& buildTreeFolder);

  const std::filesystem::path& root() const { return root_; }

  // root/subfolder, whether or not it exists (empty when the root is).
  std::filesystem::path folder(std::string_view subfolder) const;

  // The regular file NAME.EXTENSION in `subfolder` (the top level when empty). A name that
  // is not a plain file name is absent.
  std::optional<std::filesystem::path> url(std::string_view name, std::string_view extension,
                                           std::string_view subfolder = {}) const;

  // Every regular file ending in .EXTENSION directly in `subfolder`, in name order.
  std::vector<std::filesystem::path> urls(std::string_view extension,
                                          std::string_view subfolder = {}) const;

 private:
  std::filesystem::path root_;
};

}  // namespace bramblet
