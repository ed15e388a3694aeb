#include "platform/ui/Surface.h"

#include <cstdlib>
#include <cstring>
#include <list>
#include <mutex>

namespace bramblet::ui::Surface {
namespace {

constexpr int kDotsPerMeterAt72Dpi = 2835;  // 72 / 0.0254

// Layers come and go on every frame, a megabyte or more each, and memory that size comes
// fresh from the kernel every time: a third of a shadowed card's frame went to page faults.
// The pixels of a layer that is gone are kept for the next one of the same size instead.
class PixelPool {
 public:
  static constexpr std::size_t kSmallest = 64 << 10;  // below this, allocation is cheap

  static PixelPool& shared() {
    // Never destroyed: images kept in static caches give their pixels back at exit.
    static PixelPool* pool = new PixelPool;
    return *pool;
  }

  QImage image(const QSize& size) {
    const std::size_t bytes = std::size_t(size.width()) * size.height() * 4;
    Buffer* buffer = take(bytes);
    return QImage(pixelsOf(buffer), size.width(), size.height(), size.width() * 4,
                  QImage::Format_ARGB32_Premultiplied, &PixelPool::giveBack, buffer);
  }

 private:
  static constexpr std::size_t kSpareBytes = 32 << 20;

  // A buffer's size, then its pixels at the next 16-byte boundary.
  struct Buffer {
    std::size_t bytes;
  };
  static constexpr std::size_t kHeader = 16;
  static uchar* pixelsOf(Buffer* buffer) { return reinterpret_cast<uchar*>(buffer) + kHeader; }

  Buffer* take(std::size_t bytes) {
    {
      std::lock_guard lock(mutex_);
      for (auto it = spare_.begin(); it != spare_.end(); ++it) {
        if ((*it)->bytes != bytes) continue;
        Buffer* buffer = *it;
        spare_.erase(it);
        spareBytes_ -= bytes;
        return buffer;
      }
    }
    auto* buffer = static_cast<Buffer*>(std::aligned_alloc(16, (kHeader + bytes + 15) / 16 * 16));
    buffer->bytes = bytes;
    return buffer;
  }

  static void giveBack(void* info) {
    auto* buffer = static_cast<Buffer*>(info);
    PixelPool& pool = shared();
    std::lock_guard lock(pool.mutex_);
    pool.spare_.push_front(buffer);
    pool.spareBytes_ += buffer->bytes;
    while (pool.spareBytes_ > kSpareBytes) {
      pool.spareBytes_ -= pool.spare_.back()->bytes;
      std::free(pool.spare_.back());
      pool.spare_.pop_back();
    }
  }

  std::mutex mutex_;
  std::list<Buffer*> spare_;
  std::size_t spareBytes_ = 0;
};

}  // namespace

QImage make(const QSize& pixels) {
  const QSize size = pixels.expandedTo(QSize(1, 1));
  QImage image = std::size_t(size.width()) * size.height() * 4 >= PixelPool::kSmallest
                     ? PixelPool::shared().image(size)
                     : QImage(size, QImage::Format_ARGB32_Premultiplied);
  image.setDotsPerMeterX(kDotsPerMeterAt72Dpi);
  image.setDotsPerMeterY(kDotsPerMeterAt72Dpi);
  image.fill(Qt::transparent);
  return image;
}

const QImage& measuringDevice() {
  static const QImage device = make(QSize(1, 1));
  return device;
}

}  // namespace bramblet::ui::Surface
