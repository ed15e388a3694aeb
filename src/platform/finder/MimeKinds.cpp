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

// Descriptions by MIME type name: reading one from the database is far slower than the
// lookup by name, and a Trash holds many files of few types.
struct MimeKinds::Cache {
  std::mutex mutex;
  std::unordered_map<std::string, std::string> descriptions;

  std::string description(const QMimeType& type) {
    const std::string name = type.name().toStdString();
    std::lock_guard lock(mutex);
    auto found = descriptions.find(name);
    if (found != descriptions.end()) return found->second;
    QString comment = type.comment();
    if (!comment.isEmpty()) comment[0] = comment[0].toUpper();
    return descriptions.emplace(name, comment.toStdString()).first->second;
  }
};

MimeKinds::MimeKinds() : cache_(std::make_unique<Cache>()) {}

MimeKinds::~MimeKinds() = default;

std::string MimeKinds::kindForFileName(std::string_view name) const {
  return cache_->description(
      QMimeDatabase().mimeTypeForFile(fromUtf8(name), QMimeDatabase::MatchExtension));
}

std::string MimeKinds::kindForType(std::string_view mimeType) const {
  return cache_->description(QMimeDatabase().mimeTypeForName(fromUtf8(mimeType)));
}

}  // namespace bramblet
