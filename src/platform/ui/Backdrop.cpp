#include "platform/ui/Backdrop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/ui/Blend.h"
#include "platform/ui/Blur.h"
#include "platform/ui/PixelVectors.h"
#include "platform/ui/RecentImages.h"
#include "platform/ui/Renderer.h"

namespace bramblet::ui::Backdrop {
namespace {

constexpr int k = 4;  // device pixels a side of the blocks blurred as one pixel
// Pixels of the blurred image kept beyond the sampled blocks, so that scaling it back up
// reads blurred pixels at its edges too.
constexpr int kBorder = 1;

using Pixels = std::vector<QRgb>;  // premultiplied, row after row

using namespace PixelVectors;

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

// x / 255 in each lane, rounded down (x at most 65152).
[[gnu::always_inline]] inline Lanes dividedBy255(Lanes x) {
  const Lanes y = x + 1;
  return (y + (y >> 8)) >> 8;
}

// Four premultiplied pixels `top` over `under`, each channel's product rounded to nearest.
[[gnu::always_inline]] inline Quad sourceOver(Quad top, Quad under) {
  const Quad inverse = 255 - (top >> 24);
  const Lanes factor = Lanes(inverse | (inverse << 16));
  auto blend = [factor](Lanes t, Lanes u) { return t + dividedBy255(u * factor + 127); };
  const Lanes low = blend(Lanes(top) & 0xFF, Lanes(under) & 0xFF);
  const Lanes high = blend(Lanes(top) >> 8, Lanes(under) >> 8);
  return Quad(low | Lanes(high << 8));
}

// The pixels of blocks from the sums of their two pairs of channels (red and blue, alpha and
// green), one block a lane: each channel's average over the block's k x k pixels, rounded.
[[gnu::always_inline]] inline Quad averages(Quad redBlue, Quad alphaGreen) {
  static_assert(k * k == 16);
  auto average = [](Quad sums) { return (Lanes(sums) + 8) >> 4; };
  return Quad(average(redBlue) | Lanes(average(alphaGreen) << 8));
}

// Whether nothing is drawn in a row; stops at the first run of pixels with something in it.
[[gnu::always_inline]] inline bool isTransparent(const QRgb* line, int count) {
  constexpr int kRun = 16;
  for (int i = 0; i < count; i += kRun) {
    QRgb any = 0;
    for (int j = i; j < std::min(i + kRun, count); ++j) any |= line[j];
    if (any != 0) return false;
  }
  return true;
}

// The sums of the two pairs of channels (red and blue, alpha and green) of a block's pixels
// in up to k rows (absent ones count as transparent), starting `from` pixels into each row;
// only `count` of the block's pixels lie in the rows, the rest count as transparent too.
[[gnu::always_inline]] inline std::pair<std::uint32_t, std::uint32_t> blockSums(
    const std::array<const QRgb*, k>& rows, int from, int count) {
  static_assert(k == 4);  // a block's row is one vector
  Lanes redBlue{}, alphaGreen{};
  for (const QRgb* row : rows) {
    if (!row) continue;
    Quad pixels{};
    if (count == k) {
      std::memcpy(&pixels, row + from, sizeof pixels);  // a fixed size: one load
    } else {
      std::memcpy(&pixels, row + from, std::size_t(count) * sizeof(QRgb));
    }
    redBlue += Lanes(pixels) & 0xFF;
    alphaGreen += Lanes(pixels) >> 8;
  }
  // Sixteen samples of 255 still fit a lane.
  const Quad rb = Quad(redBlue), ag = Quad(alphaGreen);
  return {rb[0] + rb[1] + rb[2] + rb[3], ag[0] + ag[1] + ag[2] + ag[3]};
}

// Each block's sums from the sums of its pixels' channel pairs (four blocks, a vector each):
// one block a lane.
[[gnu::always_inline]] inline Quad acrossBlocks(const std::array<Lanes, 4>& blocks) {
  const Quad a = Quad(blocks[0]), b = Quad(blocks[1]), c = Quad(blocks[2]), d = Quad(blocks[3]);
  const Quad ab =
      __builtin_shuffle(a, b, Quad{0, 4, 1, 5}) + __builtin_shuffle(a, b, Quad{2, 6, 3, 7});
  const Quad cd =
      __builtin_shuffle(c, d, Quad{0, 4, 1, 5}) + __builtin_shuffle(c, d, Quad{2, 6, 3, 7});
  return __builtin_shuffle(ab, cd, Quad{0, 1, 4, 5}) + __builtin_shuffle(ab, cd, Quad{2, 3, 6, 7});
}

// The sums of the two pairs of channels of four whole blocks side by side, in up to k rows
// (absent ones count as transparent), starting `from` pixels into each row: one block a lane.
[[gnu::always_inline]] inline std::pair<Quad, Quad> fourBlockSums(
    const std::array<const QRgb*, k>& rows, int from) {
  std::array<Lanes, 4> redBlue{}, alphaGreen{};
  for (const QRgb* row : rows) {
    if (!row) continue;
    for (int block = 0; block < 4; ++block) {
      Quad pixels;
      std::memcpy(&pixels, row + from + block * k, sizeof pixels);
      redBlue[block] += Lanes(pixels) & 0xFF;
      alphaGreen[block] += Lanes(pixels) >> 8;
    }
  }
  return {acrossBlocks(redBlue), acrossBlocks(alphaGreen)};
}

// Averages each k x k block of `source` (its top-left corner at `origin`, in window pixels)
// inside `region` and draws the averages over `into`, one pixel a block. Pixels outside the
// source count as transparent; rows with nothing drawn are skipped.
BRAMBLET_PIXEL_LOOP void compositeDownscaled(const QImage& source, QPoint origin,
                                             const QRect& region, Pixels& into) {
  const QRect covered = QRect(origin, source.size()) & region;
  if (covered.isEmpty()) return;
  const int columns = region.width() / k;
  for (int blockRow = (covered.top() - region.top()) / k;
       blockRow <= (covered.bottom() - region.top()) / k; ++blockRow) {
    std::array<const QRgb*, k> rows{};  // each starting at the covered part's left edge
    bool drawn = false;
    for (int row = 0; row < k; ++row) {
      const int y = region.top() + blockRow * k + row;
      if (y < covered.top() || y > covered.bottom()) continue;
      const QRgb* line = reinterpret_cast<const QRgb*>(source.constScanLine(y - origin.y())) +
                         (covered.left() - origin.x());
      if (isTransparent(line, covered.width())) continue;
      rows[row] = line;
      drawn = true;
    }
    if (!drawn) continue;
    QRgb* out = &into[std::size_t(blockRow) * columns];
    const int lastColumn = (covered.right() - region.left()) / k;
    for (int column = (covered.left() - region.left()) / k; column <= lastColumn;) {
      const int left = region.left() + column * k;  // of the block, in window pixels
      if (left >= covered.left() && left + 4 * k - 1 <= covered.right()) {
        const auto [rb, ag] = fourBlockSums(rows, left - covered.left());
        Quad under;
        std::memcpy(&under, out + column, sizeof under);
        const Quad blended = sourceOver(averages(rb, ag), under);
        std::memcpy(out + column, &blended, sizeof blended);
        column += 4;
        continue;
      }
      const int first = std::max(left, covered.left());
      const int last = std::min(left + k - 1, covered.right());
      auto [rb, ag] = blockSums(rows, first - covered.left(), last - first + 1);
      out[column] = sourceOver(averages(Quad{rb}, Quad{ag}), Quad{out[column]})[0];
      ++column;
    }
  }
}

// Columns of the blurred image kept past its border on the right, so that its rows can be
// read a whole vector at a time.
constexpr int kSlack = 3;

// A Gaussian blur whose edges continue the outermost pixels (a backdrop goes on beyond the
// rectangle sampled), with kBorder pixels of that continuation kept around the result (and
// kSlack more on the right).
QImage blurExtendingEdges(const Pixels& pixels, int width, int height, double sigma) {
  const int pad = int(std::ceil(3 * sigma)) + kBorder + kSlack;
  QImage padded(width + 2 * pad, height + 2 * pad, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < padded.height(); ++y) {
    const QRgb* in = &pixels[std::size_t(std::clamp(y - pad, 0, height - 1)) * width];
    QRgb* out = reinterpret_cast<QRgb*>(padded.scanLine(y));
    for (int x = 0; x < padded.width(); ++x) out[x] = in[std::clamp(x - pad, 0, width - 1)];
  }
  Blur::gaussian(padded, sigma);
  return padded.copy(pad - kBorder, pad - kBorder, width + 2 * kBorder + kSlack,
                     height + 2 * kBorder);
}

// Where the k device pixels of a block sample the blurred image, smoothly (bilinear, at
// their centres): the first sample's column or row relative to the block's own (in the image
// with its border), and the weight of the next one, in eighths.
struct Tap {
  int left;
  std::uint16_t weight;
};
static_assert(k == 4);  // a block's pixels are one vector
constexpr std::array<Tap, k> kTaps{{{0, 5}, {0, 7}, {1, 1}, {1, 3}}};

// The weights of a block's first and second samples along a row, pairs of lanes a pixel.
constexpr std::uint16_t weight(int i, bool second) {
  return second ? kTaps[i].weight : std::uint16_t(8 - kTaps[i].weight);
}
constexpr Lanes kFirst{weight(0, false), weight(0, false), weight(1, false), weight(1, false),
                       weight(2, false), weight(2, false), weight(3, false), weight(3, false)};
constexpr Lanes kSecond{weight(0, true), weight(0, true), weight(1, true), weight(1, true),
                        weight(2, true), weight(2, true), weight(3, true), weight(3, true)};

// What a blur was made from: the downscaled pixels, their width and the blur's sigma.
struct BlurSource {
  Pixels pixels;
  int width;
  double sigma;
};

// Recent blurs by what they were made from: a backdrop that does not change between frames
// costs its sampling only. At most 16 MB.
QImage cachedBlur(const Pixels& pixels, int width, double sigma) {
  static RecentImages<BlurSource> recent(16 << 20);
  if (auto found = recent.find([&](const BlurSource& source, const QImage&) {
        return source.width == width && source.sigma == sigma && source.pixels == pixels;
      })) {
    return *found;
  }
  QImage made = blurExtendingEdges(pixels, width, int(pixels.size()) / width, sigma);
  const std::size_t bytes = pixels.size() * sizeof(QRgb) + std::size_t(made.sizeInBytes());
  recent.add({pixels, width, sigma}, made, bytes);
  return made;
}

}  // namespace

// Rows of the blurred image scaled back up one at a time, two channels to a word as in the
// sampling: the two rows a device row lies between are mixed first (in eighths), then each
// block's pixels between its column and its neighbours' (in 64ths).
class Blurred::Rows {
 public:
  explicit Rows(const Blurred& blurred)
      : bordered_(blurred.bordered_),
        blocks_(blurred.blocks_),
        columns_((blocks_.width() + 2 * kBorder + 3) / 4 * 4),
        redBlue_(columns_),
        alphaGreen_(columns_),
        row_(std::size_t(blocks_.width()) * k) {}

  // Device row `y` of the blurred rectangle.
  BRAMBLET_PIXEL_LOOP const QRgb* row(int y) {
    mix(y);
    // Locals, so that the stores below need not be taken to change them.
    const std::uint32_t* redBlue = redBlue_.data();
    const std::uint32_t* alphaGreen = alphaGreen_.data();
    QRgb* out = row_.data();
    const int width = blocks_.width();
    for (int block = 0; block < width; ++block) {
      const Quad pixels = Quad(spread(redBlue + block) | Lanes(spread(alphaGreen + block) << 8));
      std::memcpy(out + std::size_t(block) * k, &pixels, sizeof pixels);
    }
    return out;
  }

 private:
  [[gnu::always_inline]] void mix(int y) {
    const Tap down = kTaps[y % k];
    const int top = blocks_.top() + y / k + down.left;
    const uchar* above = bordered_.constScanLine(top) + 4 * blocks_.left();
    const uchar* below = bordered_.constScanLine(top + 1) + 4 * blocks_.left();
    const auto lower = down.weight, upper = std::uint16_t(8 - down.weight);
    for (int x = 0; x < columns_; x += 4) {
      Quad a, b;
      std::memcpy(&a, above + 4 * x, sizeof a);
      std::memcpy(&b, below + 4 * x, sizeof b);
      const Quad redBlue = Quad((Lanes(a) & 0xFF) * upper + (Lanes(b) & 0xFF) * lower);
      const Quad alphaGreen = Quad((Lanes(a) >> 8) * upper + (Lanes(b) >> 8) * lower);
      std::memcpy(&redBlue_[x], &redBlue, sizeof redBlue);
      std::memcpy(&alphaGreen_[x], &alphaGreen, sizeof alphaGreen);
    }
  }

  // A block's k pixels from the mixed lanes of its column and the next two (the first
  // samples of its pixels lie in its own column or the next), pairs of lanes a pixel.
  [[gnu::always_inline]] static Lanes spread(const std::uint32_t* column) {
    static_assert(kTaps[0].left == 0 && kTaps[1].left == 0 && kTaps[2].left == 1 &&
                  kTaps[3].left == 1);
    // Each sample twice: {a, a, b, b} of two columns {a, b} read at once.
    auto twice = [](const std::uint32_t* pair) {
      std::uint64_t both;
      std::memcpy(&both, pair, sizeof both);
      return Lanes(__builtin_shuffle(Quad(Pair{both, 0}), Quad{0, 0, 1, 1}));
    };
    const Lanes sum = twice(column) * kFirst + twice(column + 1) * kSecond;
    return (sum + 32) >> 6;
  }

  const QImage& bordered_;
  QRect blocks_;
  int columns_;
  std::vector<std::uint32_t> redBlue_, alphaGreen_;
  std::vector<QRgb> row_;
};

QRect Blurred::rect() const { return QRect(origin_, blocks_.size() * k); }

QImage Blurred::image() const {
  if (isNull()) return {};
  QImage image(blocks_.size() * k, QImage::Format_ARGB32_Premultiplied);
  Rows rows(*this);
  for (int y = 0; y < image.height(); ++y) {
    std::memcpy(image.scanLine(y), rows.row(y), std::size_t(image.width()) * sizeof(QRgb));
  }
  return image;
}

void Blurred::drawOver(QImage& target, const QImage& coverage, QPoint at, double opacity) const {
  const std::uint16_t factor = Blend::opacity256(opacity);
  if (factor == 0 || isNull()) return;
  const QPoint from = at - origin_;
  Rows rows(*this);
  for (int y = 0; y < coverage.height(); ++y) {
    Blend::row(rows.row(from.y() + y) + from.x(), coverage.constScanLine(y), factor,
               coverage.width(), Blend::pixelsOf(target, at.y() + y) + at.x());
  }
}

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
  Blurred result;
  result.bordered_ = cachedBlur(pixels, width, sigma / k);
  result.blocks_ = QRect((drawn.topLeft() - region.topLeft()) / k, drawn.size() / k);
  result.origin_ = drawn.topLeft() - origin;
  return result;
}

}  // namespace bramblet::ui::Backdrop
