#include "platform/core/Resources.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace bramblet {
namespace {

bool isDirectory(const std::filesystem::path& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

bool isRegularFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

bool isPlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

const Resources& Resources::main() {
  static const Resources resources = [] {
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return Resources(
        locate(error ? std::filesystem::path() : executable, BRAMBLET_BUILD_RESOURCES_DIR));
  }();
  return resources;
}

std::filesystem::path Resources::locate(const std::filesystem::path& executable,
                                        const std::filesystem::path& buildTreeFolder) {
  if (executable.has_parent_path()) {
    std::filesystem::path installed = executable.parent_path().parent_path() / "share" / "bramblet";
    if (isDirectory(installed)) return installed;
  }
  return isDirectory(buildTreeFolder) ? buildTreeFolder : std::filesystem::path();
}

std::filesystem::path Resources::folder(std::string_view subfolder) const {
  if (root_.empty()) return {};
  return subfolder.empty() ? root_ : root_ / subfolder;
}

std::optional<std::filesystem::path> Resources::url(std::string_view name,
                                                    std::string_view extension,
                                                    std::string_view subfolder) const {
  if (root_.empty() || !isPlainFileName(name)) return std::nullopt;
  std::string file(name);
  if (!extension.empty()) file += "." + std::string(extension);
  std::filesystem::path path = folder(subfolder) / file;
  if (!isRegularFile(path)) return std::nullopt;
  return path;
}

std::vector<std::filesystem::path> Resources::urls(std::string_view extension,
                                                   std::string_view subfolder) const {
  std::vector<std::filesystem::path> found;
  std::filesystem::path where = folder(subfolder);
  if (!isDirectory(where)) return found;
  std::string suffix = "." + std::string(extension);
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(where, error)) {
    if (entry.path().extension() == suffix && isRegularFile(entry.path())) {
      found.push_back(entry.path());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace bramblet
