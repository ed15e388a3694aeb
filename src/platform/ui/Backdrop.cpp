#include "platform/ui/Backdrop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <list>
#include <mutex>
#include <vector>

#include "platform/ui/Blur.h"
#include "platform/ui/Renderer.h"

namespace bramblet::ui::Backdrop {
namespace {

constexpr int k = 4;  // device pixels a side of the blocks blurred as one pixel
// Pixels of the blurred image kept beyond the sampled blocks, so that scaling it back up
// reads blurred pixels at its edges too.
constexpr int kBorder = 1;

using Pixels = std::vector<QRgb>;  // premultiplied, row after row

int floorTo(int value, int step) {
  return value >= 0 ? value / step * step : -((-value + step - 1) / step * step);
}

QRect aligned(const QRect& r) {
  int left = floorTo(r.left(), k);
  int top = floorTo(r.top(), k);
  int right = floorTo(r.right() + k, k);
  int bottom = floorTo(r.bottom() + k, k);
  return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
}

// Two channels per 32-bit word, 16 bits each: sixteen samples of 255 still fit.
constexpr std::uint32_t kLanes = 0x00FF00FF;

int average(std::uint32_t sum) { return int((sum + k * k / 2) / (k * k)); }

QRgb sourceOver(QRgb top, QRgb under) {
  if (under == 0 || qAlpha(top) == 255) return top;
  int inverse = 255 - qAlpha(top);
  auto blend = [inverse](int t, int u) { return t + (u * inverse + 127) / 255; };
  return qRgba(blend(qRed(top), qRed(under)), blend(qGreen(top), qGreen(under)),
               blend(qBlue(top), qBlue(under)), blend(qAlpha(top), qAlpha(under)));
}

// Whether nothing is drawn in a row; stops at the first run of pixels with something in it.
bool isTransparent(const QRgb* line, int count) {
  constexpr int kRun = 16;
  for (int i = 0; i < count; i += kRun) {
    QRgb any = 0;
    for (int j = i; j < std::min(i + kRun, count); ++j) any |= line[j];
    if (any != 0) return false;
  }
  return true;
}

// Adds a row of pixels to per-column sums, two channels to a word.
void addChannels(const QRgb* __restrict line, int count, std::uint32_t* __restrict redBlue,
                 std::uint32_t* __restrict alphaGreen) {
  for (int j = 0; j < count; ++j) {
    redBlue[j] += line[j] & kLanes;
    alphaGreen[j] += (line[j] >> 8) & kLanes;
  }
}

// Averages each k x k block of `source` (its top-left corner at `origin`, in window pixels)
// inside `region` and draws the averages over `into`, one pixel a block. Pixels outside the
// source count as transparent; rows with nothing drawn are skipped. The rows of a block are
// summed per column first, then k columns at a time.
void compositeDownscaled(const QImage& source, QPoint origin, const QRect& region, Pixels& into) {
  const QRect covered = QRect(origin, source.size()) & region;
  if (covered.isEmpty()) return;
  const int columns = region.width() / k;
  const int count = covered.width();
  const int offset = covered.left() - region.left();  // of the first pixel, in the region
  std::vector<std::uint32_t> redBlue(count), alphaGreen(count);
  for (int blockRow = (covered.top() - region.top()) / k;
       blockRow <= (covered.bottom() - region.top()) / k; ++blockRow) {
    std::fill(redBlue.begin(), redBlue.end(), 0);
    std::fill(alphaGreen.begin(), alphaGreen.end(), 0);
    bool drawn = false;
    for (int row = 0; row < k; ++row) {
      const int y = region.top() + blockRow * k + row;
      if (y < covered.top() || y > covered.bottom()) continue;
      const QRgb* line = reinterpret_cast<const QRgb*>(source.constScanLine(y - origin.y())) +
                         (covered.left() - origin.x());
      if (isTransparent(line, count)) continue;
      drawn = true;
      addChannels(line, count, redBlue.data(), alphaGreen.data());
    }
    if (!drawn) continue;
    QRgb* out = &into[std::size_t(blockRow) * columns];
    for (int column = offset / k; column <= (offset + count - 1) / k; ++column) {
      std::uint32_t rb = 0, ag = 0;
      const int end = std::min((column + 1) * k - offset, count);
      for (int i = std::max(column * k - offset, 0); i < end; ++i) {
        rb += redBlue[i];
        ag += alphaGreen[i];
      }
      if ((rb | ag) == 0) continue;
      const QRgb block =
          qRgba(average(rb >> 16), average(ag & 0xFFFF), average(rb & 0xFFFF), average(ag >> 16));
      out[column] = sourceOver(block, out[column]);
    }
  }
}

// A Gaussian blur whose edges continue the outermost pixels (a backdrop goes on beyond the
// rectangle sampled), with kBorder pixels of that continuation kept around the result.
QImage blurExtendingEdges(const Pixels& pixels, int width, int height, double sigma) {
  const int pad = int(std::ceil(3 * sigma)) + kBorder;
  QImage padded(width + 2 * pad, height + 2 * pad, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < padded.height(); ++y) {
    const QRgb* in = &pixels[std::size_t(std::clamp(y - pad, 0, height - 1)) * width];
    QRgb* out = reinterpret_cast<QRgb*>(padded.scanLine(y));
    for (int x = 0; x < padded.width(); ++x) out[x] = in[std::clamp(x - pad, 0, width - 1)];
  }
  Blur::gaussian(padded, sigma);
  return padded.copy(pad - kBorder, pad - kBorder, width + 2 * kBorder, height + 2 * kBorder);
}

// Where the k device pixels of a block sample the blurred image, smoothly (bilinear, at
// their centres): the left sample's column or row relative to the block's own (in the image
// with its border), and the weight of the next one, in eighths.
struct Tap {
  int left;
  std::uint32_t weight;
};
static_assert(k == 4);
constexpr std::array<Tap, k> kTaps{{{0, 5}, {0, 7}, {1, 1}, {1, 3}}};

// Pixels between two rows of channel pairs (in eighths, from the pass along the rows),
// `lower` eighths of the way down.
void mixRows(const std::uint32_t* __restrict redBlueAbove,
             const std::uint32_t* __restrict alphaGreenAbove,
             const std::uint32_t* __restrict redBlueBelow,
             const std::uint32_t* __restrict alphaGreenBelow, std::uint32_t lower, int width,
             QRgb* __restrict out) {
  constexpr std::uint32_t kHalf = 0x00200020;  // rounds both channels' 64ths
  const std::uint32_t upper = 8 - lower;
  for (int x = 0; x < width; ++x) {
    const std::uint32_t rb =
        ((redBlueAbove[x] * upper + redBlueBelow[x] * lower + kHalf) >> 6) & kLanes;
    const std::uint32_t ag =
        ((alphaGreenAbove[x] * upper + alphaGreenBelow[x] * lower + kHalf) >> 6) & kLanes;
    out[x] = rb | (ag << 8);
  }
}

// The blocks `shown` (in the sampled grid) of the blurred image (which has kBorder pixels
// around that grid) back at device resolution: along the rows, then between the rows, two
// channels to a word as in the sampling.
QImage upscaled(const QImage& bordered, const QRect& shown) {
  const int width = shown.width() * k;
  const int height = shown.height() * k;
  const int rows = shown.height() + 2 * kBorder;
  std::vector<std::uint32_t> redBlue(std::size_t(width) * rows);
  std::vector<std::uint32_t> alphaGreen(redBlue.size());
  for (int row = 0; row < rows; ++row) {
    const QRgb* in =
        reinterpret_cast<const QRgb*>(bordered.constScanLine(shown.top() + row)) + shown.left();
    std::uint32_t* rb = &redBlue[std::size_t(row) * width];
    std::uint32_t* ag = &alphaGreen[std::size_t(row) * width];
    for (int x = 0; x < width; ++x) {
      const Tap tap = kTaps[x % k];
      const QRgb a = in[x / k + tap.left], b = in[x / k + tap.left + 1];
      rb[x] = (a & kLanes) * (8 - tap.weight) + (b & kLanes) * tap.weight;
      ag[x] = ((a >> 8) & kLanes) * (8 - tap.weight) + ((b >> 8) & kLanes) * tap.weight;
    }
  }
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    const Tap tap = kTaps[y % k];
    const std::size_t top = std::size_t(y / k + tap.left) * width;
    const std::size_t bottom = top + width;
    mixRows(&redBlue[top], &alphaGreen[top], &redBlue[bottom], &alphaGreen[bottom], tap.weight,
            width, reinterpret_cast<QRgb*>(image.scanLine(y)));
  }
  return image;
}

// Recent blurs by the downscaled pixels they were made from: a backdrop that does not change
// between frames costs its sampling only. At most 16 MB, the least recently used dropped.
class BlurCache {
 public:
  QImage blurred(const Pixels& pixels, int width, double sigma, const QRect& shown) {
    {
      std::lock_guard lock(mutex_);
      auto hit = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.width == width && entry.sigma == sigma && entry.shown == shown &&
               entry.pixels == pixels;
      });
      if (hit != entries_.end()) {
        entries_.splice(entries_.begin(), entries_, hit);
        return hit->blurred;
      }
    }
    QImage made =
        upscaled(blurExtendingEdges(pixels, width, int(pixels.size()) / width, sigma), shown);
    const std::size_t bytes = pixels.size() * sizeof(QRgb) + std::size_t(made.sizeInBytes());
    if (bytes > kCapacity) return made;
    std::lock_guard lock(mutex_);
    entries_.push_front({width, sigma, shown, pixels, made, bytes});
    bytes_ += bytes;
    while (bytes_ > kCapacity) {
      bytes_ -= entries_.back().bytes;
      entries_.pop_back();
    }
    return made;
  }

 private:
  static constexpr std::size_t kCapacity = 16 << 20;

  struct Entry {
    int width;
    double sigma;
    QRect shown;
    Pixels pixels;
    QImage blurred;
    std::size_t bytes;
  };

  std::mutex mutex_;
  std::list<Entry> entries_;
  std::size_t bytes_ = 0;
};

}  // namespace

Blurred blurred(const Renderer& renderer, const QRect& shown, const QRect& sampled, double sigma) {
  const auto& layers = renderer.backdrops();
  if (layers.empty() || shown.isEmpty()) return {};
  const QPoint origin = renderer.windowOrigin();
  const QRect region = aligned((sampled | shown).translated(origin));
  const QRect drawn = aligned(shown.translated(origin));
  const int width = region.width() / k;
  Pixels pixels(std::size_t(width) * (region.height() / k), 0);
  for (const Renderer::Backdrop& layer : layers) {
    if (layer.drawnInto) compositeDownscaled(*layer.image, layer.origin, region, pixels);
  }
  const QRect blocks((drawn.topLeft() - region.topLeft()) / k, drawn.size() / k);
  static BlurCache cache;
  return {cache.blurred(pixels, width, sigma / k, blocks), drawn.topLeft() - origin};
}

}  // namespace bramblet::ui::Backdrop
