#include "TrashGenerator.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

namespace bramblet::bench {
namespace {

namespace fs = std::filesystem;

constexpr int flatFiles = 50000;
constexpr int nestedFolders = 500;
constexpr int filesPerFolder = 100;

void writeFile(const fs::path& path, std::string_view contents) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || write(fd, contents.data(), contents.size()) != ssize_t(contents.size())) {
    throw std::runtime_error("cannot write " + path.string());
  }
  close(fd);
}

void writeInfo(const fs::path& info, const std::string& name) {
  writeFile(info / (name + ".trashinfo"), "[Trash Info]\nPath=/home/user/Documents/" + name +
                                              "\nDeletionDate=2026-12-01T10:00:00\n");
}

std::string numbered(const char* format, int number) {
  char text[64];
  std::snprintf(text, sizeof text, format, number);
  return text;
}

}  // namespace

bool parseLayout(std::string_view text, TrashLayout& layout) {
  if (text == "flat")
    layout = TrashLayout::flat;
  else if (text == "nested")
    layout = TrashLayout::nested;
  else
    return false;
  return true;
}

void makeTrash(const fs::path& trash, TrashLayout layout) {
  const fs::path files = trash / "files";
  const fs::path info = trash / "info";
  fs::create_directories(files);
  fs::create_directories(info);
  const std::string contents(100, 'x');
  if (layout == TrashLayout::flat) {
    for (int i = 0; i < flatFiles; ++i) {
      const std::string name = numbered("note %05d.txt", i);
      writeFile(files / name, contents);
      writeInfo(info, name);
    }
    return;
  }
  for (int i = 0; i < nestedFolders; ++i) {
    const std::string name = numbered("project %03d", i);
    fs::create_directory(files / name);
    for (int j = 0; j < filesPerFolder; ++j) {
      writeFile(files / name / numbered("part %03d.dat", j), contents);
    }
    writeInfo(info, name);
  }
}

}  // namespace bramblet::bench
