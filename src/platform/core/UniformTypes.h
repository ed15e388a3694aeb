#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace bramblet {

// The parent types a file type can conform to.
enum class TypeFamily : std::uint8_t {
  data,
  archive,
  movie,
  video,
  audio,
  image,
  spreadsheet,
  text,
  pdf,
  presentation,
};

// A file type found for a file-name extension. Every type conforms to data; a video also
// conforms to movie.
class UniformType {
 public:
  UniformType(std::string identifier, std::initializer_list<TypeFamily> families);

  const std::string& identifier() const { return identifier_; }
  bool conformsTo(TypeFamily family) const;

  friend bool operator==(const UniformType&, const UniformType&) = default;

 private:
  std::string identifier_;
  std::uint16_t families_ = 0;
};

// File types by extension: a built-in table of the extensions people meet every day decides;
// an extension it lacks is looked up in shared-mime-info's globs2 files (read once, on the
// first such miss) and typed by the MIME type's media type and generic icon.
class UniformTypes {
 public:
  // mimeFolders: folders holding "globs2" and "generic-icons", first wins.
  explicit UniformTypes(std::vector<std::filesystem::path> mimeFolders);
  ~UniformTypes();

  // The desktop's database: each of $XDG_DATA_DIRS (else /usr/local/share:/usr/share) + "mime".
  static const UniformTypes& system();

  // The type for an extension (without the dot, any case), conforming to data. Absent for
  // an empty extension; an extension nobody knows gets a plain data type.
  std::optional<UniformType> typeForExtension(std::string_view extension) const;

 private:
  struct MimeDatabase;
  const MimeDatabase& mimeDatabase() const;

  std::vector<std::filesystem::path> mimeFolders_;
  mutable std::once_flag loadOnce_;
  mutable std::unique_ptr<MimeDatabase> mime_;
};

}  // namespace bramblet
