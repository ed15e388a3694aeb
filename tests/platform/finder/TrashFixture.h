#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/finder/TrashRoots.h"
#include "support/TempDir.h"

namespace bramblet::testing {

// Makes permission bits apply to this thread even when the tests run as root, by dropping
// the capabilities that bypass them until the object goes away.
class WithoutFileCapabilities {
 public:
  WithoutFileCapabilities();
  ~WithoutFileCapabilities();
  WithoutFileCapabilities(const WithoutFileCapabilities&) = delete;
  WithoutFileCapabilities& operator=(const WithoutFileCapabilities&) = delete;

 private:
  struct Saved;
  Saved* saved_;
};

// A home trash in a fresh temporary folder, with a neighbourhood of ordinary files beside it
// ("outside") that the tests point links at.
class TrashFixture {
 public:
  TrashFixture();

  std::filesystem::path root() const { return dir_.path(); }
  std::filesystem::path trash() const { return dir_ / "data" / "Trash"; }
  std::filesystem::path files() const { return trash() / "files"; }
  std::filesystem::path info() const { return trash() / "info"; }
  std::filesystem::path outside() const { return dir_ / "outside"; }
  TrashRoots roots() const;

  static void write(const std::filesystem::path& path, std::string_view contents);
  // files/<name> with the contents, and its .trashinfo naming the original path.
  void trashFile(const std::string& name, std::string_view contents,
                 const std::string& originalPath = "") const;
  void writeInfo(const std::string& entryName, const std::string& pathValue) const;
  // Moves the modification time of the path back by the age in seconds.
  static void backdate(const std::filesystem::path& path, int seconds);

 private:
  TempDir dir_;
};

// A digest of everything under root but skip: each path, type, mode, size, contents and link
// target.
std::string treeChecksum(const std::filesystem::path& root, const std::filesystem::path& skip = {});

}  // namespace bramblet::testing
