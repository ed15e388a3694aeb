#include "support/TempDir.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace bramblet::testing {
namespace {

std::filesystem::path temporaryRoot() {
  const char* home = std::getenv("BRAMBLET_TEST_HOME");
  std::filesystem::path root = home != nullptr ? std::filesystem::path(home) / "tmp"
                                               : std::filesystem::temp_directory_path();
  std::filesystem::create_directories(root);
  return root;
}

void restoreWriteBits(const std::filesystem::path& root) {
  std::error_code ignored;
  std::filesystem::permissions(root, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  for (auto it = std::filesystem::recursive_directory_iterator(
           root, std::filesystem::directory_options::skip_permission_denied, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) {
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
    }
  }
}

}  // namespace

TempDir::TempDir() {
  std::string pattern = (temporaryRoot() / "bramblet-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  restoreWriteBits(path_);
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace bramblet::testing
