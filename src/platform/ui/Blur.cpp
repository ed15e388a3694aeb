#include "platform/ui/Blur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace bramblet::ui::Blur {
namespace {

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

// One running-sum box pass over `count` samples spaced `stride` apart, edges held at zero.
void boxLine(float* data, int count, int stride, int radius, std::vector<float>& scratch) {
  scratch.resize(count);
  for (int i = 0; i < count; ++i) scratch[i] = data[i * stride];
  double sum = 0;
  double scale = 1.0 / (2 * radius + 1);
  for (int i = 0; i <= std::min(radius, count - 1); ++i) sum += scratch[i];
  for (int i = 0; i < count; ++i) {
    data[i * stride] = float(sum * scale);
    int add = i + radius + 1;
    int remove = i - radius;
    if (add < count) sum += scratch[add];
    if (remove >= 0) sum -= scratch[remove];
  }
}

void blurPlane(std::vector<float>& plane, int width, int height, double sigma) {
  if (sigma <= 0.1) return;
  std::vector<float> scratch;
  for (int box : boxWidths(sigma)) {
    int radius = (box - 1) / 2;
    if (radius <= 0) continue;
    for (int y = 0; y < height; ++y)
      boxLine(&plane[std::size_t(y) * width], width, 1, radius, scratch);
    for (int x = 0; x < width; ++x) boxLine(&plane[x], height, width, radius, scratch);
  }
}

}  // namespace

void gaussian(QImage& image, double sigma) {
  if (image.format() != QImage::Format_ARGB32_Premultiplied) {
    image.convertTo(QImage::Format_ARGB32_Premultiplied);
  }
  int width = image.width();
  int height = image.height();
  std::vector<float> planes[4];
  for (auto& plane : planes) plane.resize(std::size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      std::size_t at = std::size_t(y) * width + x;
      planes[0][at] = float(qAlpha(line[x]));
      planes[1][at] = float(qRed(line[x]));
      planes[2][at] = float(qGreen(line[x]));
      planes[3][at] = float(qBlue(line[x]));
    }
  }
  for (auto& plane : planes) blurPlane(plane, width, height, sigma);
  for (int y = 0; y < height; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      std::size_t at = std::size_t(y) * width + x;
      auto clamp = [](float v) { return std::clamp(int(std::lround(v)), 0, 255); };
      int a = clamp(planes[0][at]);
      line[x] = qRgba(std::min(clamp(planes[1][at]), a), std::min(clamp(planes[2][at]), a),
                      std::min(clamp(planes[3][at]), a), a);
    }
  }
}

QImage shadow(const QImage& image, const QColor& color, double sigma) {
  int width = image.width();
  int height = image.height();
  std::vector<float> alpha(std::size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) alpha[std::size_t(y) * width + x] = float(qAlpha(line[x]));
  }
  blurPlane(alpha, width, height, sigma);
  QImage result(image.size(), QImage::Format_ARGB32_Premultiplied);
  result.setDotsPerMeterX(image.dotsPerMeterX());
  result.setDotsPerMeterY(image.dotsPerMeterY());
  double ca = color.alphaF();
  for (int y = 0; y < height; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 0; x < width; ++x) {
      double a = std::clamp(alpha[std::size_t(y) * width + x] / 255.0, 0.0, 1.0) * ca;
      line[x] = qRgba(int(color.red() * a + 0.5), int(color.green() * a + 0.5),
                      int(color.blue() * a + 0.5), int(a * 255 + 0.5));
    }
  }
  return result;
}

}  // namespace bramblet::ui::Blur
