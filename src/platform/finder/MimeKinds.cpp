#include "platform/finder/MimeKinds.h"

#include <QMimeDatabase>
#include <QMimeType>
#include <QString>
#include <mutex>
#include <unordered_map>

namespace bramblet {
namespace {

QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// Looking a type up by name is the slow part of listing a large Trash, and a Trash holds
// many files with few extensions, so kinds are remembered by the name's extensions (the
// text from its first dot on, as the file manager judges kinds by extension), a bounded
// number of them. A name without extensions is looked up as it is (Makefile, README).
struct MimeKinds::Cache {
  static constexpr std::size_t limit = 4096;

  // Looks texts up without copying them into a key.
  struct TextHash : std::hash<std::string_view> {
    using is_transparent = void;
  };

  std::mutex mutex;
  std::unordered_map<std::string, const std::string*, TextHash, std::equal_to<>>
      byExtensions;  // into byType
  std::unordered_map<std::string, std::string> byType;

  // Entries are never removed, so the texts handed out stay where they are.
  const std::string& description(const QMimeType& type) {
    const std::string name = type.name().toStdString();
    std::lock_guard lock(mutex);
    auto found = byType.find(name);
    if (found != byType.end()) return found->second;
    QString comment = type.comment();
    if (!comment.isEmpty()) comment[0] = comment[0].toUpper();
    return byType.emplace(name, comment.toStdString()).first->second;
  }

  const std::string* forExtensions(std::string_view extensions) {
    std::lock_guard lock(mutex);
    auto found = byExtensions.find(extensions);
    return found != byExtensions.end() ? found->second : nullptr;
  }

  void remember(std::string_view extensions, const std::string& kind) {
    std::lock_guard lock(mutex);
    if (byExtensions.size() < limit) byExtensions.emplace(extensions, &kind);
  }
};

MimeKinds::MimeKinds() : cache_(std::make_unique<Cache>()) {}

MimeKinds::~MimeKinds() = default;

const std::string& MimeKinds::kindForFileName(std::string_view name) const {
  const std::size_t dot = name.find('.', 1);
  if (dot == std::string_view::npos || dot + 1 == name.size()) return lookUp(name);
  const std::string_view extensions = name.substr(dot);
  if (const std::string* known = cache_->forExtensions(extensions)) return *known;
  const std::string& kind = lookUp("file" + std::string(extensions));
  cache_->remember(extensions, kind);
  return kind;
}

const std::string& MimeKinds::lookUp(std::string_view name) const {
  return cache_->description(
      QMimeDatabase().mimeTypeForFile(fromUtf8(name), QMimeDatabase::MatchExtension));
}

const std::string& MimeKinds::kindForType(std::string_view mimeType) const {
  return cache_->description(QMimeDatabase().mimeTypeForName(fromUtf8(mimeType)));
}

}  // namespace bramblet
