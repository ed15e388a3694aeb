#include <gtest/gtest.h>

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "UiTesting.h"
#include "platform/ui/Blur.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Surface.h"

namespace bramblet::ui {
namespace {

// The blur computed the straightforward way, in floating point: three box passes of the
// same widths, each along every row and then every column, edges held at zero.
std::array<int, 3> referenceWidths(double sigma) {
  double ideal = std::sqrt(4 * sigma * sigma + 1);
  int lower = int(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  double m =
      std::round((12 * sigma * sigma - 3 * lower * lower - 12 * lower - 9) / (-4 * lower - 4));
  std::array<int, 3> widths{};
  for (int i = 0; i < 3; ++i) widths[i] = i < m ? lower : lower + 2;
  return widths;
}

void referenceBox(std::vector<double>& plane, int count, int lines, int step, int lineStep,
                  int radius) {
  std::vector<double> line(count);
  for (int l = 0; l < lines; ++l) {
    double* at = &plane[std::size_t(l) * lineStep];
    for (int i = 0; i < count; ++i) line[i] = at[i * step];
    for (int i = 0; i < count; ++i) {
      double sum = 0;
      for (int j = std::max(0, i - radius); j <= std::min(count - 1, i + radius); ++j)
        sum += line[j];
      at[i * step] = sum / (2 * radius + 1);
    }
  }
}

std::vector<double> referenceBlur(std::vector<double> plane, int width, int height, double sigma) {
  for (int box : referenceWidths(sigma)) {
    int radius = (box - 1) / 2;
    if (radius <= 0) continue;
    referenceBox(plane, width, height, 1, width, radius);
    referenceBox(plane, height, width, width, 1, radius);
  }
  return plane;
}

QImage referenceShadow(const QImage& image, const QColor& color, double sigma) {
  int width = image.width();
  std::vector<double> alpha(std::size_t(width) * image.height());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < width; ++x) alpha[std::size_t(y) * width + x] = qAlpha(image.pixel(x, y));
  alpha = referenceBlur(alpha, width, image.height(), sigma);
  QImage result(image.size(), QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < width; ++x) {
      double a = std::clamp(alpha[std::size_t(y) * width + x] / 255, 0.0, 1.0) * color.alphaF();
      result.setPixel(x, y,
                      qRgba(int(color.red() * a + 0.5), int(color.green() * a + 0.5),
                            int(color.blue() * a + 0.5), int(a * 255 + 0.5)));
    }
  }
  return result;
}

// The largest difference of any channel of any pixel; images of different sizes differ by 256.
int largestDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 256;
  int largest = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      QRgb p = a.pixel(x, y);
      QRgb q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qAlpha(p) - qAlpha(q)), std::abs(qRed(p) - qRed(q)),
                          std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return largest;
}

// A rounded card of `card` pixels on a transparent layer with `margin` pixels around it.
QImage cardLayer(QSize card, int margin, double cornerRadius = 12) {
  QImage layer = Surface::make(card + QSize(2 * margin, 2 * margin));
  QPainter painter(&layer);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath path;
  path.addRoundedRect(QRectF(QPointF(margin, margin), QSizeF(card)), cornerRadius, cornerRadius);
  painter.fillPath(path, QColor(250, 250, 250));
  return layer;
}

TEST(UiBlur, ShadowDiffersFromTheFloatingPointBlurByAtMostOneLevel) {
  for (double sigma : {0.5, 1.5, 3.0, 6.0, 12.5}) {
    // A card with room around it, and one narrower and lower than the blur reaches.
    for (const QImage& layer : {cardLayer({90, 60}, 40), cardLayer({4, 3}, 2, 1)}) {
      for (QColor color : {QColor(0, 0, 0, 31), QColor(0, 0, 0), QColor(40, 120, 220, 200)}) {
        EXPECT_LE(largestDifference(Blur::shadow(layer, color, sigma),
                                    referenceShadow(layer, color, sigma)),
                  1)
            << "sigma " << sigma << " colour " << color.name(QColor::HexArgb).toStdString()
            << " width " << layer.width();
      }
    }
  }
}

TEST(UiBlur, GaussianDiffersFromTheFloatingPointBlurByAtMostOneLevel) {
  QImage layer = cardLayer({60, 40}, 20);
  QImage blurred = layer;
  Blur::gaussian(blurred, 4);
  std::vector<double> planes[4];
  for (auto& plane : planes) plane.resize(std::size_t(layer.width()) * layer.height());
  for (int y = 0; y < layer.height(); ++y) {
    for (int x = 0; x < layer.width(); ++x) {
      QRgb p = layer.pixel(x, y);
      std::size_t at = std::size_t(y) * layer.width() + x;
      planes[0][at] = qAlpha(p);
      planes[1][at] = qRed(p);
    }
  }
  std::vector<double> alpha = referenceBlur(planes[0], layer.width(), layer.height(), 4);
  std::vector<double> red = referenceBlur(planes[1], layer.width(), layer.height(), 4);
  int largest = 0;
  for (int y = 0; y < layer.height(); ++y) {
    for (int x = 0; x < layer.width(); ++x) {
      std::size_t at = std::size_t(y) * layer.width() + x;
      QRgb p = blurred.pixel(x, y);
      largest = std::max(
          {largest, int(std::abs(qAlpha(p) - alpha[at])), int(std::abs(qRed(p) - red[at]))});
    }
  }
  EXPECT_LE(largest, 1);
}

TEST(UiBlur, CachedShadowIsRemadeForAnyOtherColourSigmaSizeOrShape) {
  QImage card = cardLayer({80, 50}, 20);
  QImage rounder = cardLayer({80, 50}, 20, 24);
  QImage larger = cardLayer({81, 50}, 20);
  QColor black(0, 0, 0, 31);
  struct Case {
    const QImage& layer;
    QColor color;
    double sigma;
  };
  // Each differs from the one before in one thing only, and repeats come from the cache.
  for (const Case& c :
       {Case{card, black, 6}, Case{card, black, 6}, Case{card, QColor(0, 0, 0, 60), 6},
        Case{card, QColor(0, 0, 255, 31), 6}, Case{card, black, 3}, Case{rounder, black, 3},
        Case{larger, black, 3}, Case{card, black, 6}}) {
    EXPECT_EQ(Blur::cachedShadow(c.layer, c.color, c.sigma),
              Blur::shadow(c.layer, c.color, c.sigma));
  }
}

TEST(UiBlur, CachedShadowFollowsAChangedOffset) {
  auto card = [](double y) {
    return Rectangle().fill(Color::white()).frame(40, 40).shadow(Color::black(), 6, 0, y);
  };
  QImage near = snapshot(card(3), {80, 100}, 1, testing::environment());
  QImage far = snapshot(card(8), {80, 100}, 1, testing::environment());
  // The card spans y 30 ... 70: its shadow's edge moves down with the offset.
  EXPECT_LT(testing::alphaAt(near, 40, 77), testing::alphaAt(far, 40, 77));
  EXPECT_EQ(testing::alphaAt(snapshot(card(3), {80, 100}, 1, testing::environment()), 40, 77),
            testing::alphaAt(near, 40, 77));
}

}  // namespace
}  // namespace bramblet::ui
