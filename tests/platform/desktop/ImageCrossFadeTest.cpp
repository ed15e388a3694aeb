#include <gtest/gtest.h>

#include "platform/desktop/ImageCrossFade.h"

namespace bramblet {
namespace {

QImage filled(QColor color, int pixels = 18, double ratio = 1) {
  QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
  image.fill(color);
  image.setDevicePixelRatio(ratio);
  return image;
}

TEST(ImageCrossFade, MixesTheTwoPicturesLinearlyOverItsDuration) {
  struct Case {
    QColor from;
    QColor to;
    double elapsed;
    int grey;  // red of the middle pixel, not premultiplied
    int alpha;
  };
  const Case cases[] = {
      {Qt::black, Qt::white, 0, 0, 255},
      {Qt::black, Qt::white, 0.075, 128, 255},  // half-way, and opaque all through
      {Qt::black, Qt::white, 0.1125, 191, 255},
      {Qt::black, Qt::white, 0.15, 255, 255},
      {Qt::black, Qt::white, 5, 255, 255},
      {Qt::transparent, Qt::black, 0.075, 0, 128},    // a picture appearing where none was
      {Qt::white, Qt::transparent, 0.075, 255, 128},  // fading out, still white
  };
  for (const Case& c : cases) {
    const QColor middle =
        ImageCrossFade(filled(c.from), filled(c.to), 0.15).frame(c.elapsed).pixelColor(9, 9);
    EXPECT_NEAR(middle.red(), c.grey, 1) << c.elapsed;
    EXPECT_NEAR(middle.alpha(), c.alpha, 1) << c.elapsed;
  }
}

TEST(ImageCrossFade, EndsAtOnceWithoutADurationAndTakesTheNewPicturesSize) {
  EXPECT_TRUE(ImageCrossFade(filled(Qt::black), filled(Qt::white), 0).isFinished(0));
  EXPECT_FALSE(ImageCrossFade(filled(Qt::black), filled(Qt::white), 0.15).isFinished(0.1));
  const QImage frame =
      ImageCrossFade(filled(Qt::black), filled(Qt::white, 36, 2), 0.15).frame(0.075);
  EXPECT_EQ(frame.size(), QSize(36, 36));
  EXPECT_EQ(frame.devicePixelRatio(), 2);
  EXPECT_NEAR(frame.pixelColor(35, 35).red(), 128, 1);  // the old picture stretched to fit
}

}  // namespace
}  // namespace bramblet
