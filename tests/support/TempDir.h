#pragma once

#include <filesystem>

namespace bramblet::testing {

// A fresh folder under the sandbox's temporary area, removed with everything in it
// (write bits restored first) when the object goes away.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }

 private:
  std::filesystem::path path_;
};

}  // namespace bramblet::testing
