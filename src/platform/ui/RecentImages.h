#pragma once

#include <QImage>
#include <algorithm>
#include <cstddef>
#include <list>
#include <mutex>
#include <optional>

namespace bramblet::ui {

// Images made recently, each with what it was made from, kept within a budget of bytes: the
// least recently used go first. Safe to use from several threads. An image is found by a
// predicate, since what it was made from (pixels, a path) is compared whole.
template <class Key>
class RecentImages {
 public:
  explicit RecentImages(std::size_t capacity) : capacity_(capacity) {}

  // The first image `matches(key, image)` accepts, made the most recent.
  template <class Match>
  std::optional<QImage> find(const Match& matches) {
    std::lock_guard lock(mutex_);
    auto hit = std::find_if(entries_.begin(), entries_.end(),
                            [&](const Entry& entry) { return matches(entry.key, entry.image); });
    if (hit == entries_.end()) return std::nullopt;
    entries_.splice(entries_.begin(), entries_, hit);
    return hit->image;
  }

  // Keeps `image`, counted as `bytes`, unless that alone is over the budget.
  void add(Key key, QImage image, std::size_t bytes) {
    if (bytes > capacity_) return;
    std::lock_guard lock(mutex_);
    entries_.push_front({std::move(key), std::move(image), bytes});
    bytes_ += bytes;
    while (bytes_ > capacity_) {
      bytes_ -= entries_.back().bytes;
      entries_.pop_back();
    }
  }

 private:
  struct Entry {
    Key key;
    QImage image;
    std::size_t bytes;
  };

  const std::size_t capacity_;
  std::mutex mutex_;
  std::list<Entry> entries_;
  std::size_t bytes_ = 0;
};

}  // namespace bramblet::ui
