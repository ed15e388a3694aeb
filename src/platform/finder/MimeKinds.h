#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace bramblet {

// Kind texts of files ("PNG image", "Folder") from the desktop's MIME database; safe to
// use from several threads.
class MimeKinds {
 public:
  MimeKinds();
  ~MimeKinds();
  MimeKinds(const MimeKinds&) = delete;
  MimeKinds& operator=(const MimeKinds&) = delete;

  // The kind of a file with this name, judged by its extensions alone (reading each file's
  // contents would make listing a large Trash slow).
  // Kind texts stay valid as long as the object.
  const std::string& kindForFileName(std::string_view name) const;
  // The kind of a MIME type such as "inode/directory".
  const std::string& kindForType(std::string_view mimeType) const;

 private:
  struct Cache;
  const std::string& lookUp(std::string_view name) const;

  std::unique_ptr<Cache> cache_;
};

}  // namespace bramblet
