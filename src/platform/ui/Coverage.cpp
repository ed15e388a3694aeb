#include "platform/ui/Coverage.h"

#include <QPainter>
#include <algorithm>
#include <list>
#include <mutex>

namespace bramblet::ui::Coverage {
namespace {

QImage rasterised(const QPainterPath& path, QSize size) {
  QImage coverage(size, QImage::Format_Alpha8);
  coverage.fill(0);
  QPainter painter(&coverage);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(path, Qt::black);
  return coverage;
}

// Recent coverages by their path, relative to the rectangle's top-left corner. At most 4 MB,
// the least recently used dropped.
class Cache {
 public:
  QImage of(const QPainterPath& path, QSize size) {
    {
      std::lock_guard lock(mutex_);
      auto hit = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.coverage.size() == size && entry.path == path;
      });
      if (hit != entries_.end()) {
        entries_.splice(entries_.begin(), entries_, hit);
        return hit->coverage;
      }
    }
    QImage made = rasterised(path, size);
    const auto bytes = std::size_t(made.sizeInBytes());
    if (bytes > kCapacity) return made;
    std::lock_guard lock(mutex_);
    entries_.push_front({path, made});
    bytes_ += bytes;
    while (bytes_ > kCapacity) {
      bytes_ -= std::size_t(entries_.back().coverage.sizeInBytes());
      entries_.pop_back();
    }
    return made;
  }

 private:
  static constexpr std::size_t kCapacity = 4 << 20;

  struct Entry {
    QPainterPath path;
    QImage coverage;
  };

  std::mutex mutex_;
  std::list<Entry> entries_;
  std::size_t bytes_ = 0;
};

}  // namespace

QImage of(const QPainterPath& path, const QRect& rect) {
  if (rect.isEmpty()) return {};
  static Cache cache;
  return cache.of(path.translated(-rect.topLeft()), rect.size());
}

}  // namespace bramblet::ui::Coverage
