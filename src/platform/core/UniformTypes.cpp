#include "platform/core/UniformTypes.h"

#include <cstdlib>
#include <unordered_map>

#include "platform/core/Files.h"

namespace bramblet {

namespace fs = std::filesystem;

namespace {

using F = TypeFamily;

std::uint16_t bit(TypeFamily family) {
  return static_cast<std::uint16_t>(1u << static_cast<unsigned>(family));
}

struct Entry {
  std::string_view extension;
  std::string_view identifier;  // the MIME type
  std::initializer_list<TypeFamily> families;
};

// The extensions people meet every day. Office formats are zip files inside, but they are
// documents to the user, never archives.
const std::initializer_list<TypeFamily> archive{F::archive};
const std::initializer_list<TypeFamily> video{F::video, F::movie};
const std::initializer_list<TypeFamily> audio{F::audio};
const std::initializer_list<TypeFamily> image{F::image};
const std::initializer_list<TypeFamily> spreadsheet{F::spreadsheet};
const std::initializer_list<TypeFamily> text{F::text};
const std::initializer_list<TypeFamily> pdf{F::pdf};
const std::initializer_list<TypeFamily> presentation{F::presentation};
const std::initializer_list<TypeFamily> data{};

const Entry builtInTable[] = {
    // Archives and compressed files.
    {"zip", "application/zip", archive},
    {"rar", "application/vnd.rar", archive},
    {"7z", "application/x-7z-compressed", archive},
    {"tar", "application/x-tar", archive},
    {"gz", "application/gzip", archive},
    {"tgz", "application/x-compressed-tar", archive},
    {"bz2", "application/x-bzip2", archive},
    {"tbz", "application/x-bzip-compressed-tar", archive},
    {"tbz2", "application/x-bzip-compressed-tar", archive},
    {"xz", "application/x-xz", archive},
    {"txz", "application/x-xz-compressed-tar", archive},
    {"zst", "application/zstd", archive},
    {"lz", "application/x-lzip", archive},
    {"lzma", "application/x-lzma", archive},
    {"z", "application/x-compress", archive},
    {"cpio", "application/x-cpio", archive},
    {"jar", "application/x-java-archive", archive},
    {"xar", "application/x-xar", archive},
    {"cab", "application/vnd.ms-cab-compressed", archive},
    {"iso", "application/x-cd-image", archive},
    {"deb", "application/vnd.debian.binary-package", archive},
    {"rpm", "application/x-rpm", archive},
    // Installers and applications.
    {"dmg", "application/x-apple-diskimage", data},
    {"pkg", "application/x-xar", data},
    {"mpkg", "application/x-xar", data},
    {"app", "application/x-apple-application", data},
    {"appimage", "application/vnd.appimage", data},
    {"flatpak", "application/vnd.flatpak", data},
    {"flatpakref", "application/vnd.flatpak.ref", data},
    {"snap", "application/vnd.snap", data},
    {"exe", "application/x-msdownload", data},
    {"msi", "application/x-msi", data},
    {"apk", "application/vnd.android.package-archive", data},
    // Video.
    {"mov", "video/quicktime", video},
    {"mp4", "video/mp4", video},
    {"m4v", "video/x-m4v", video},
    {"avi", "video/x-msvideo", video},
    {"mkv", "video/x-matroska", video},
    {"webm", "video/webm", video},
    {"wmv", "video/x-ms-wmv", video},
    {"flv", "video/x-flv", video},
    {"mpg", "video/mpeg", video},
    {"mpeg", "video/mpeg", video},
    {"3gp", "video/3gpp", video},
    {"ogv", "video/ogg", video},
    {"mts", "video/mp2t", video},
    {"m2ts", "video/mp2t", video},
    // Audio.
    {"mp3", "audio/mpeg", audio},
    {"m4a", "audio/mp4", audio},
    {"aac", "audio/aac", audio},
    {"wav", "audio/x-wav", audio},
    {"aif", "audio/x-aiff", audio},
    {"aiff", "audio/x-aiff", audio},
    {"flac", "audio/flac", audio},
    {"ogg", "audio/ogg", audio},
    {"oga", "audio/ogg", audio},
    {"opus", "audio/x-opus+ogg", audio},
    {"wma", "audio/x-ms-wma", audio},
    {"mid", "audio/midi", audio},
    {"midi", "audio/midi", audio},
    {"caf", "audio/x-caf", audio},
    // Images, camera raw included.
    {"png", "image/png", image},
    {"jpg", "image/jpeg", image},
    {"jpeg", "image/jpeg", image},
    {"gif", "image/gif", image},
    {"bmp", "image/bmp", image},
    {"tif", "image/tiff", image},
    {"tiff", "image/tiff", image},
    {"heic", "image/heif", image},
    {"heif", "image/heif", image},
    {"avif", "image/avif", image},
    {"webp", "image/webp", image},
    {"jxl", "image/jxl", image},
    {"svg", "image/svg+xml", image},
    {"ico", "image/vnd.microsoft.icon", image},
    {"icns", "image/x-icns", image},
    {"psd", "image/vnd.adobe.photoshop", image},
    {"xcf", "image/x-xcf", image},
    {"raw", "image/x-panasonic-raw", image},
    {"dng", "image/x-adobe-dng", image},
    {"cr2", "image/x-canon-cr2", image},
    {"cr3", "image/x-canon-cr3", image},
    {"nef", "image/x-nikon-nef", image},
    {"arw", "image/x-sony-arw", image},
    {"orf", "image/x-olympus-orf", image},
    {"rw2", "image/x-panasonic-rw2", image},
    {"raf", "image/x-fuji-raf", image},
    {"pef", "image/x-pentax-pef", image},
    {"srw", "image/x-samsung-srw", image},
    // Spreadsheets.
    {"xls", "application/vnd.ms-excel", spreadsheet},
    {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", spreadsheet},
    {"ods", "application/vnd.oasis.opendocument.spreadsheet", spreadsheet},
    {"numbers", "application/x-iwork-numbers-sffnumbers", spreadsheet},
    {"csv", "text/csv", text},
    {"tsv", "text/tab-separated-values", text},
    // Presentations.
    {"ppt", "application/vnd.ms-powerpoint", presentation},
    {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation",
     presentation},
    {"odp", "application/vnd.oasis.opendocument.presentation", presentation},
    {"key", "application/vnd.apple.keynote", presentation},
    // Documents.
    {"pdf", "application/pdf", pdf},
    {"doc", "application/msword", data},
    {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", data},
    {"odt", "application/vnd.oasis.opendocument.text", text},
    {"pages", "application/x-iwork-pages-sffpages", data},
    {"rtf", "application/rtf", text},
    {"epub", "application/epub+zip", data},
    {"txt", "text/plain", text},
    {"text", "text/plain", text},
    {"md", "text/markdown", text},
    {"markdown", "text/markdown", text},
    {"log", "text/x-log", text},
    {"tex", "text/x-tex", text},
    {"html", "text/html", text},
    {"htm", "text/html", text},
    {"xml", "application/xml", text},
    {"json", "application/json", text},
    {"yaml", "application/yaml", text},
    {"yml", "application/yaml", text},
    {"toml", "application/toml", text},
    {"ini", "text/plain", text},
    {"conf", "text/plain", text},
    {"cfg", "text/plain", text},
    // Source code (plain text to the user).
    {"c", "text/x-csrc", text},
    {"h", "text/x-chdr", text},
    {"cc", "text/x-c++src", text},
    {"cpp", "text/x-c++src", text},
    {"cxx", "text/x-c++src", text},
    {"hh", "text/x-c++hdr", text},
    {"hpp", "text/x-c++hdr", text},
    {"m", "text/x-objcsrc", text},
    {"mm", "text/x-objc++src", text},
    {"swift", "text/x-swift", text},
    {"py", "text/x-python", text},
    {"rb", "application/x-ruby", text},
    {"js", "text/javascript", text},
    {"mjs", "text/javascript", text},
    {"ts", "text/x-typescript", text},
    {"tsx", "text/x-typescript", text},
    {"jsx", "text/javascript", text},
    {"java", "text/x-java", text},
    {"kt", "text/x-kotlin", text},
    {"go", "text/x-go", text},
    {"rs", "text/rust", text},
    {"sh", "application/x-shellscript", text},
    {"bash", "application/x-shellscript", text},
    {"zsh", "application/x-shellscript", text},
    {"pl", "application/x-perl", text},
    {"php", "application/x-php", text},
    {"lua", "text/x-lua", text},
    {"sql", "application/sql", text},
    {"css", "text/css", text},
    {"scss", "text/x-scss", text},
    {"cs", "text/x-csharp", text},
    {"cmake", "text/x-cmake", text},
    {"diff", "text/x-patch", text},
    {"patch", "text/x-patch", text},
};

// Looked up once per trashed item: a hash of the table instead of a scan of it.
const Entry* builtInEntry(std::string_view extension) {
  static const auto byExtension = [] {
    std::unordered_map<std::string_view, const Entry*> map;
    for (const auto& entry : builtInTable) map.emplace(entry.extension, &entry);
    return map;
  }();
  auto found = byExtension.find(extension);
  return found == byExtension.end() ? nullptr : found->second;
}

// File-name extensions are compared in ASCII lower case, whatever the process locale.
std::string lowercased(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

std::vector<std::string_view> split(std::string_view line, char separator) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (std::size_t end; (end = line.find(separator, start)) != std::string_view::npos;
       start = end + 1) {
    fields.push_back(line.substr(start, end - start));
  }
  fields.push_back(line.substr(start));
  return fields;
}

// "*.ext" with nothing of a wildcard in ext; empty for any other glob.
std::string_view plainExtension(std::string_view glob) {
  if (glob.size() < 3 || glob.substr(0, 2) != "*.") return {};
  std::string_view extension = glob.substr(2);
  if (extension.find_first_of("*?[].") != std::string_view::npos) return {};
  return extension;
}

template <class Handle>
void forEachLine(const fs::path& file, Handle handle) {
  auto contents = Files::readWholeFile(file);
  if (!contents.ok()) return;
  for (auto line : split(contents.bytes, '\n')) {
    if (!line.empty() && line.front() != '#') handle(line);
  }
}

// How the desktop's generic icon of a MIME type names its family.
std::optional<TypeFamily> familyOfGenericIcon(std::string_view icon) {
  if (icon == "package-x-generic") return F::archive;
  if (icon == "x-office-spreadsheet") return F::spreadsheet;
  if (icon == "x-office-presentation") return F::presentation;
  if (icon == "x-office-document") return F::text;
  if (icon == "audio-x-generic") return F::audio;
  if (icon == "video-x-generic") return F::video;
  if (icon == "image-x-generic") return F::image;
  if (icon.starts_with("text-")) return F::text;
  return std::nullopt;
}

std::optional<TypeFamily> familyOfMediaType(std::string_view mimeType) {
  if (mimeType == "application/pdf") return F::pdf;
  if (mimeType.starts_with("audio/")) return F::audio;
  if (mimeType.starts_with("video/")) return F::video;
  if (mimeType.starts_with("image/")) return F::image;
  if (mimeType.starts_with("text/")) return F::text;
  return std::nullopt;
}

}  // namespace

UniformType::UniformType(std::string identifier, std::initializer_list<TypeFamily> families)
    : identifier_(std::move(identifier)), families_(bit(TypeFamily::data)) {
  for (auto family : families) families_ |= bit(family);
  if (families_ & bit(TypeFamily::video)) families_ |= bit(TypeFamily::movie);
}

bool UniformType::conformsTo(TypeFamily family) const { return (families_ & bit(family)) != 0; }

struct UniformTypes::MimeDatabase {
  std::unordered_map<std::string, std::string> typeOfExtension;  // lower-case ext -> MIME
  std::unordered_map<std::string, std::string> genericIcon;      // MIME -> icon name

  explicit MimeDatabase(const std::vector<fs::path>& folders) {
    for (const auto& folder : folders) {
      // globs2: "weight:mime/type:glob[:flags]", heaviest first; earlier folders win.
      forEachLine(folder / "globs2", [&](std::string_view line) {
        auto fields = split(line, ':');
        if (fields.size() < 3) return;
        std::string_view extension = plainExtension(fields[2]);
        if (extension.empty()) return;
        bool caseSensitive = fields.size() > 3 && fields[3].find("cs") != std::string_view::npos;
        if (caseSensitive && lowercased(extension) != extension) return;
        typeOfExtension.emplace(lowercased(extension), std::string(fields[1]));
      });
      forEachLine(folder / "generic-icons", [&](std::string_view line) {
        auto fields = split(line, ':');
        if (fields.size() == 2) genericIcon.emplace(fields[0], fields[1]);
      });
    }
  }

  std::optional<UniformType> typeFor(const std::string& extension) const {
    auto found = typeOfExtension.find(extension);
    if (found == typeOfExtension.end()) return std::nullopt;
    const std::string& mimeType = found->second;
    std::optional<TypeFamily> family;
    if (auto icon = genericIcon.find(mimeType); icon != genericIcon.end()) {
      family = familyOfGenericIcon(icon->second);
    }
    if (!family) family = familyOfMediaType(mimeType);
    if (!family) return UniformType(mimeType, {});
    return UniformType(mimeType, {*family});
  }
};

UniformTypes::UniformTypes(std::vector<fs::path> mimeFolders)
    : mimeFolders_(std::move(mimeFolders)) {}

UniformTypes::~UniformTypes() = default;

const UniformTypes& UniformTypes::system() {
  static const UniformTypes types([] {
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string_view list = dirs != nullptr && *dirs != '\0' ? dirs : "/usr/local/share:/usr/share";
    std::vector<fs::path> folders;
    for (auto dir : split(list, ':')) {
      if (!dir.empty()) folders.push_back(fs::path(dir) / "mime");
    }
    return folders;
  }());
  return types;
}

const UniformTypes::MimeDatabase& UniformTypes::mimeDatabase() const {
  std::call_once(loadOnce_, [this] { mime_ = std::make_unique<MimeDatabase>(mimeFolders_); });
  return *mime_;
}

std::optional<UniformType> UniformTypes::typeForExtension(std::string_view extension) const {
  if (extension.empty()) return std::nullopt;
  std::string key = lowercased(extension);
  if (const Entry* entry = builtInEntry(key)) {
    return UniformType(std::string(entry->identifier), entry->families);
  }
  if (auto found = mimeDatabase().typeFor(key)) return found;
  // Every extension names some kind of data, even one nobody has described.
  return UniformType("application/x-extension-" + key, {});
}

}  // namespace bramblet
