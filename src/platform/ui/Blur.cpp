#include "platform/ui/Blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/ui/RecentImages.h"

namespace bramblet::ui::Blur {
namespace {

// Planes hold 8-bit samples with 8 fractional bits, so three passes round no worse than
// floats would while the sums stay in 32 bits and the loops vectorise.
using Plane = std::vector<std::uint16_t>;
constexpr int kFractionBits = 8;

// Widths of three box filters whose sequence approximates a Gaussian of `sigma`.
std::array<int, 3> boxWidths(double sigma) {
  double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
  int lower = int(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  int upper = lower + 2;
  double m =
      std::round((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4 * lower - 4));
  std::array<int, 3> widths{};
  for (int i = 0; i < 3; ++i) widths[i] = i < m ? lower : upper;
  return widths;
}

// Divides a box's sum by its width with one multiplication, rounding to nearest.
class Average {
 public:
  explicit Average(int width) : reciprocal_((std::uint64_t(1) << 32) / unsigned(width) + 1) {}
  std::uint16_t operator()(std::uint32_t sum) const {
    return std::uint16_t((sum * reciprocal_ + (std::uint64_t(1) << 31)) >> 32);
  }

 private:
  std::uint64_t reciprocal_;
};

// One running-sum box pass along each row, edges held at zero. The sum enters and leaves
// each row in separate loops, so the middle one runs without a branch.
void boxRows(Plane& plane, int width, int height, int radius, Plane& scratch) {
  Average average(2 * radius + 1);
  scratch.resize(width);
  int entering = std::min(radius + 1, width);
  int leaving = width - radius - 1;
  for (int y = 0; y < height; ++y) {
    std::uint16_t* row = &plane[std::size_t(y) * width];
    const std::uint16_t* in = scratch.data();
    std::copy(row, row + width, scratch.begin());
    std::uint32_t sum = 0;
    for (int x = 0; x < entering; ++x) sum += in[x];
    int x = 0;
    for (; x < std::min(radius, leaving); ++x) {
      row[x] = average(sum);
      sum += in[x + radius + 1];
    }
    for (; x < leaving; ++x) {
      row[x] = average(sum);
      sum += in[x + radius + 1];
      sum -= in[x - radius];
    }
    for (; x < width; ++x) {
      row[x] = average(sum);
      if (x + radius + 1 < width) sum += in[x + radius + 1];
      if (x - radius >= 0) sum -= in[x - radius];
    }
  }
}

// The same pass down the columns, a whole row of running sums at a time so that memory is
// read in order.
void boxColumns(Plane& plane, int width, int height, int radius, Plane& scratch) {
  Average average(2 * radius + 1);
  scratch = plane;
  std::vector<std::uint32_t> sums(width, 0);
  auto row = [&](int y) { return &scratch[std::size_t(y) * width]; };
  for (int y = 0; y <= std::min(radius, height - 1); ++y) {
    const std::uint16_t* in = row(y);
    for (int x = 0; x < width; ++x) sums[x] += in[x];
  }
  for (int y = 0; y < height; ++y) {
    std::uint16_t* out = &plane[std::size_t(y) * width];
    bool adds = y + radius + 1 < height;
    bool removes = y - radius >= 0;
    const std::uint16_t* in = row(adds ? y + radius + 1 : y);
    const std::uint16_t* gone = row(removes ? y - radius : y);
    if (adds && removes) {
      for (int x = 0; x < width; ++x) {
        out[x] = average(sums[x]);
        sums[x] += in[x] - gone[x];
      }
      continue;
    }
    for (int x = 0; x < width; ++x) {
      out[x] = average(sums[x]);
      if (adds) sums[x] += in[x];
      if (removes) sums[x] -= gone[x];
    }
  }
}

void blurPlane(Plane& plane, int width, int height, double sigma) {
  if (sigma <= 0.1) return;
  Plane scratch;
  for (int box : boxWidths(sigma)) {
    int radius = (box - 1) / 2;
    if (radius <= 0) continue;
    boxRows(plane, width, height, radius, scratch);
    boxColumns(plane, width, height, radius, scratch);
  }
}

std::uint16_t toPlane(int value) { return std::uint16_t(value << kFractionBits); }
int fromPlane(std::uint16_t value) { return (value + (1 << (kFractionBits - 1))) >> kFractionBits; }

// The alpha of every pixel, row after row.
Plane alphaPlane(const QImage& image) {
  int width = image.width();
  Plane alpha(std::size_t(width) * image.height());
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) alpha[std::size_t(y) * width + x] = toPlane(qAlpha(line[x]));
  }
  return alpha;
}

// Blurred alpha coloured in: a table over the plane's values at a sixteenth of a level, the
// colour's channels rounded as when each pixel was computed on its own.
QImage colorize(const Plane& alpha, const QImage& like, const QColor& color) {
  constexpr int kLevelBits = 4;
  constexpr int kDrop = kFractionBits - kLevelBits;
  std::vector<QRgb> table((255 << kLevelBits) + 1);
  double ca = color.alphaF();
  for (std::size_t i = 0; i < table.size(); ++i) {
    double a = double(i) / (255 << kLevelBits) * ca;
    table[i] = qRgba(int(color.red() * a + 0.5), int(color.green() * a + 0.5),
                     int(color.blue() * a + 0.5), int(a * 255 + 0.5));
  }
  QImage result(like.size(), QImage::Format_ARGB32_Premultiplied);
  result.setDotsPerMeterX(like.dotsPerMeterX());
  result.setDotsPerMeterY(like.dotsPerMeterY());
  int width = like.width();
  for (int y = 0; y < like.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    const std::uint16_t* in = &alpha[std::size_t(y) * width];
    for (int x = 0; x < width; ++x) {
      line[x] = table[(in[x] + (1 << (kDrop - 1))) >> kDrop];
    }
  }
  return result;
}

QImage blurredShadow(Plane alpha, const QImage& like, const QColor& color, double sigma) {
  blurPlane(alpha, like.width(), like.height(), sigma);
  return colorize(alpha, like, color);
}

// The alpha of `image`, one byte a pixel: what a cached shadow is keyed on.
using Mask = std::vector<std::uint8_t>;

bool sameAlpha(const QImage& image, const Mask& mask) {
  int width = image.width();
  if (mask.size() != std::size_t(width) * image.height()) return false;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    const std::uint8_t* expected = &mask[std::size_t(y) * width];
    // A row at a time without branching, in runs of a fixed length: at -O2 the compiler
    // vectorises those, not a loop of any length.
    constexpr int kRun = 16;
    int differs = 0;
    int x = 0;
    for (; x + kRun <= width; x += kRun) {
      for (int i = 0; i < kRun; ++i) differs |= qAlpha(line[x + i]) ^ expected[x + i];
    }
    for (; x < width; ++x) differs |= qAlpha(line[x]) ^ expected[x];
    if (differs) return false;
  }
  return true;
}

Mask alphaMask(const QImage& image) {
  int width = image.width();
  Mask mask(std::size_t(width) * image.height());
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) mask[std::size_t(y) * width + x] = qAlpha(line[x]);
  }
  return mask;
}

// What a finished shadow was made from: its colour, sigma and the picture's alpha.
struct ShadowSource {
  QRgb rgba;
  double sigma;
  Mask mask;
};

}  // namespace

void gaussian(QImage& image, double sigma) {
  if (image.format() != QImage::Format_ARGB32_Premultiplied) {
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
  }
  int width = image.width();
  int height = image.height();
  Plane planes[4];
  for (auto& plane : planes) plane.resize(std::size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      std::size_t at = std::size_t(y) * width + x;
      planes[0][at] = toPlane(qAlpha(line[x]));
      planes[1][at] = toPlane(qRed(line[x]));
      planes[2][at] = toPlane(qGreen(line[x]));
      planes[3][at] = toPlane(qBlue(line[x]));
    }
  }
  for (auto& plane : planes) blurPlane(plane, width, height, sigma);
  for (int y = 0; y < height; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      std::size_t at = std::size_t(y) * width + x;
      int a = fromPlane(planes[0][at]);
      line[x] = qRgba(std::min(fromPlane(planes[1][at]), a), std::min(fromPlane(planes[2][at]), a),
                      std::min(fromPlane(planes[3][at]), a), a);
    }
  }
}

QImage shadow(const QImage& image, const QColor& color, double sigma) {
  return blurredShadow(alphaPlane(image), image, color, sigma);
}

// Finished shadows, found by comparing the alpha itself: there are few candidates, and a
// mismatch shows within the first rows that differ. At most 16 MB.
QImage cachedShadow(const QImage& image, const QColor& color, double sigma) {
  static RecentImages<ShadowSource> recent(16 << 20);
  if (auto found = recent.find([&](const ShadowSource& source, const QImage& cached) {
        return source.rgba == color.rgba() && source.sigma == sigma &&
               cached.size() == image.size() && cached.dotsPerMeterX() == image.dotsPerMeterX() &&
               cached.dotsPerMeterY() == image.dotsPerMeterY() && sameAlpha(image, source.mask);
      })) {
    return *found;
  }
  QImage made = shadow(image, color, sigma);
  const std::size_t bytes =
      std::size_t(image.width()) * image.height() + std::size_t(made.sizeInBytes());
  recent.add({color.rgba(), sigma, alphaMask(image)}, made, bytes);
  return made;
}

}  // namespace bramblet::ui::Blur
