#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace bramblet {

// Orders file names as a file manager lists them: by the user's collation (LC_ALL /
// LC_COLLATE / LANG), ignoring letter case, with runs of digits compared by their value
// ("File 2" before "File 10"). The C and POSIX locales use the root collation. Names that
// are not valid UTF-8 sort with each bad byte read as U+FFFD. Not thread-safe; one per thread.
class NameCollator {
 public:
  // An empty localeId means the user's locale.
  explicit NameCollator(std::string_view localeId = {});
  ~NameCollator();
  NameCollator(NameCollator&&) noexcept;
  NameCollator& operator=(NameCollator&&) noexcept;

  // Appends to `keys` a key whose byte order is the names' order: compute it once per name,
  // compare many times. Many keys share one buffer; each ends where the next begins.
  void appendSortKey(std::string_view name, std::string& keys) const;
  // <0, 0 or >0 as a sorts before, with or after b.
  int compare(std::string_view a, std::string_view b) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace bramblet
