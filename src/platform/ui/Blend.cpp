#include "platform/ui/Blend.h"

#include <QRgba64>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/ui/PixelVectors.h"

namespace bramblet::ui::Blend {
namespace {

using namespace PixelVectors;

// x * a / 255 in each lane (both at most 255), rounded as Qt rounds when it blends.
[[gnu::always_inline]] inline Lanes scaled(Lanes x, Lanes a) {
  const Lanes product = x * a;
  return (product + (product >> 8) + 0x80) >> 8;
}

// Each channel of four premultiplied pixels scaled by its pixel's factor (in both of the
// pixel's lanes) / 255.
[[gnu::always_inline]] inline Quad scaled(Quad pixels, Lanes factors) {
  const Lanes low = scaled(Lanes(pixels) & 0xFF, factors);
  const Lanes high = scaled(Lanes(pixels) >> 8, factors);
  return Quad(low | Lanes(high << 8));
}

// Four coverage bytes times `opacity` (in 256ths), each in both lanes of its pixel.
[[gnu::always_inline]] inline Lanes factors(const uchar* coverage, std::uint16_t opacity) {
  std::uint32_t four;
  std::memcpy(&four, coverage, sizeof four);
  const auto bytes = Bytes(Quad{four, 0, 0, 0});
  // Interleaving a vector with itself is one instruction; with zeros the compiler does it by
  // hand.
  const Lanes doubled = Lanes(__builtin_shuffle(
      bytes, bytes, Bytes{0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23}));
  const Lanes single = doubled >> 8;
  return (__builtin_shuffle(single, single, Lanes{0, 8, 1, 9, 2, 10, 3, 11}) * opacity) >> 8;
}

// Four premultiplied pixels `top` over those at `out`.
[[gnu::always_inline]] inline void over(Quad top, uchar* out) {
  Quad under;
  std::memcpy(&under, out, sizeof under);
  const Quad rest = 255 - (top >> 24);
  under = top + scaled(under, Lanes(rest | (rest << 16)));
  std::memcpy(out, &under, sizeof under);
}

// Four pixels of `source` over `out`, each scaled by its coverage and `opacity`.
[[gnu::always_inline]] inline void blendQuad(const uchar* source, const uchar* coverage,
                                             std::uint16_t opacity, uchar* out) {
  Quad top;
  std::memcpy(&top, source, sizeof top);
  over(scaled(top, factors(coverage, opacity)), out);
}

constexpr int kRun = 16;              // pixels checked at once for the common case of a plain copy
static_assert(kRun == sizeof(Quad));  // a run's coverage is one vector

// Whether a run's coverage is whole: drawn at full opacity, its pixels go over unscaled.
[[gnu::always_inline]] inline bool wholly(const uchar* coverage) {
  Quad covered;
  std::memcpy(&covered, coverage, sizeof covered);
  return (covered[0] & covered[1] & covered[2] & covered[3]) == 0xFFFFFFFF;
}

// Whether a run of `source` is opaque: wholly covered, it replaces what lies beneath.
[[gnu::always_inline]] inline bool opaque(const uchar* source) {
  Quad alpha = ~Quad{};
  for (int i = 0; i < kRun / 4; ++i) {
    Quad four;
    std::memcpy(&four, source + 16 * i, sizeof four);
    alpha &= four;
  }
  return (alpha[0] & alpha[1] & alpha[2] & alpha[3]) >> 24 == 0xFF;
}

// A row of `count` pixels over `out`, each scaled by its coverage and `opacity`: those of
// `source`, or with `oneColor` the run of one colour that `source` holds, again and again.
// The pixels after the last whole run go through the same steps, padded with uncovered ones.
template <bool oneColor>
[[gnu::always_inline]] inline void blendRow(const uchar* source, const uchar* coverage,
                                            std::uint16_t opacity, int count, uchar* out) {
  auto from = [source](int x) { return oneColor ? source : source + 4 * x; };
  auto blendRun = [opacity](const uchar* top, const uchar* cover, uchar* under) {
    if (opacity == 256 && wholly(cover)) {
      if (opaque(top)) {
        std::memcpy(under, top, 4 * kRun);
        return;
      }
      for (int x = 0; x < kRun; x += 4) {
        Quad four;
        std::memcpy(&four, top + 4 * x, sizeof four);
        over(four, under + 4 * x);
      }
      return;
    }
    for (int x = 0; x < kRun; x += 4) blendQuad(top + 4 * x, cover + x, opacity, under + 4 * x);
  };
  int x = 0;
  for (; x + kRun <= count; x += kRun) blendRun(from(x), coverage + x, out + 4 * x);
  if (x == count) return;
  const int rest = count - x;
  uchar top[4 * kRun] = {}, cover[kRun] = {}, under[4 * kRun] = {};
  std::memcpy(top, from(x), 4 * rest);
  std::memcpy(cover, coverage + x, rest);
  std::memcpy(under, out + 4 * x, 4 * rest);
  blendRun(top, cover, under);
  std::memcpy(out + 4 * x, under, 4 * rest);
}

}  // namespace

QImage* directTarget(const QPainter& painter) {
  QPaintDevice* device = painter.device();
  if (!device || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const bool plain = image->format() == QImage::Format_ARGB32_Premultiplied &&
                     painter.worldTransform().type() <= QTransform::TxScale &&
                     !painter.hasClipping() && painter.testRenderHint(QPainter::Antialiasing) &&
                     painter.compositionMode() == QPainter::CompositionMode_SourceOver;
  return plain ? image : nullptr;
}

std::uint16_t opacity256(double opacity) {
  return std::uint16_t(std::lround(std::clamp(opacity, 0.0, 1.0) * 256));
}

BRAMBLET_PIXEL_LOOP void row(const QRgb* source, const uchar* coverage, std::uint16_t opacity,
                             int count, QRgb* out) {
  blendRow<false>(reinterpret_cast<const uchar*>(source), coverage, opacity, count,
                  reinterpret_cast<uchar*>(out));
}

QRgb premultiplied(const QColor& color, std::uint16_t opacity) {
  if (opacity == 0) return 0;
  const QRgba64 wide = color.rgba64();
  return qPremultiply(QRgba64::fromRgba64(wide.red(), wide.green(), wide.blue(),
                                          std::uint16_t((wide.alpha() * opacity) >> 8)))
      .toArgb32();
}

QRgb* pixelsOf(QImage& target, int y) {
  // bits() would detach an image shared with the painter from the pixels it draws into.
  auto* pixels = const_cast<uchar*>(target.constBits());
  return reinterpret_cast<QRgb*>(pixels + std::size_t(y) * target.bytesPerLine());
}

BRAMBLET_PIXEL_LOOP void fill(QImage& target, const QImage& coverage, QPoint at, QRgb color) {
  if (color == 0) return;
  QRgb run[kRun];
  std::fill(std::begin(run), std::end(run), color);
  for (int y = 0; y < coverage.height(); ++y) {
    blendRow<true>(reinterpret_cast<const uchar*>(run), coverage.constScanLine(y), 256,
                   coverage.width(),
                   reinterpret_cast<uchar*>(pixelsOf(target, at.y() + y) + at.x()));
  }
}

}  // namespace bramblet::ui::Blend
