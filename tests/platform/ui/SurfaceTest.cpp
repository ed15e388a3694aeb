#include <gtest/gtest.h>

#include "platform/ui/Surface.h"

namespace bramblet::ui {
namespace {

TEST(UiSurface, ALayersPixelsAreReusedOnlyOnceItIsGone) {
  const QSize size(400, 300);  // large enough to come from the kept pixels
  QImage first = Surface::make(size);
  first.fill(Qt::red);
  const uchar* firstPixels = first.constBits();
  {
    QImage second = Surface::make(size);
    EXPECT_NE(second.constBits(), firstPixels);
    EXPECT_EQ(second.pixel(10, 10), 0u);  // transparent, whatever it held before
    second.fill(Qt::blue);
  }
  QImage copy = first;  // a copy keeps the pixels in use
  first = QImage();
  QImage third = Surface::make(size);
  EXPECT_NE(third.constBits(), copy.constBits());
  EXPECT_EQ(third.pixel(10, 10), 0u);
  EXPECT_EQ(copy.pixelColor(10, 10), QColor(Qt::red));
}

}  // namespace
}  // namespace bramblet::ui
