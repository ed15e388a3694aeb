#include <gtest/gtest.h>

#include <QLineF>
#include <cmath>

#include "UiTesting.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/Path.h"
#include "platform/ui/Shape.h"

namespace bramblet::ui {
namespace {

using testing::alphaAt;

QImage draw(const View& view, QSizeF size, double scale = 1) {
  return snapshot(view, size, scale, testing::environment());
}

TEST(UiDrawing, ContinuousCornersLeaveTheEdgeEarlierThanCircularOnes) {
  // 0.9 r from the corner a circular arc has barely left the top edge; a continuous
  // corner has already bent away from it.
  View continuous = RoundedRectangle(30).fill(Color::black()).frame(100, 100);
  View circular = RoundedRectangle(30, CornerStyle::circular).fill(Color::black()).frame(100, 100);
  QImage smooth = draw(continuous, {100, 100});
  QImage round = draw(circular, {100, 100});
  EXPECT_GT(alphaAt(round, 72, 0), 200);
  EXPECT_LT(alphaAt(smooth, 72, 0), 120);
  // Both are solid along the straight parts and empty at the very corner.
  EXPECT_EQ(alphaAt(smooth, 50, 0), 255);
  EXPECT_EQ(alphaAt(smooth, 99, 99) + alphaAt(round, 99, 99), 0);
}

TEST(UiDrawing, LargeColourFillsBlendedHereMatchQtsOwnFill) {
  // Unclipped, a large fill of one colour is blended through the shape's coverage; under a
  // clip Qt fills it. Translucent colours, faded, at odd offsets and partly off the picture,
  // over a translucent backdrop: the same pixels.
  struct Case {
    Shape shape;
    QColor color;
    double opacity;
    QPointF at;
  };
  const std::vector<Case> cases = {
      {RoundedRectangle(11), QColor(252, 250, 246, 242), 1, {33.5, 21.25}},
      {RoundedRectangle(14), QColor(252, 250, 246, 242), 0.7, {-20.3, 7.6}},
      {Circle(), QColor(20, 120, 60), 0.33, {61.7, -9.9}},
      {Capsule(), QColor(200, 30, 90, 77), 1, {150.2, 55.5}},
      {Circle(), QColor(20, 120, 60), 1, {5, 5}},
  };
  View backdrop = HStack(VerticalAlignment::center, 0,
                         {Rectangle().fill(Color::rgb8(30, 90, 200, 0.6)).frame(100, 100),
                          Circle().fill(Color::rgb8(240, 200, 40)).frame(100, 100)});
  for (const Case& c : cases) {
    const Color color =
        Color::rgb8(c.color.red(), c.color.green(), c.color.blue(), c.color.alphaF());
    auto picture = [&](bool clipped) {
      View whole = ZStack(Alignment::topLeading,
                          {backdrop, c.shape.fill(color).opacity(c.opacity).frame(131, 57.3).offset(
                                         c.at.x(), c.at.y())})
                       .frame(200, 100, Alignment::topLeading);
      return clipped ? whole.clipped() : whole;  // a clip of the whole picture hides nothing
    };
    for (double scale : {1.0, 2.0}) {
      const QImage here = draw(picture(false), {200, 100}, scale);
      EXPECT_TRUE(here == draw(picture(true), {200, 100}, scale))
          << c.color.name(QColor::HexArgb).toStdString() << " at " << c.opacity << ", " << scale
          << "x";
      EXPECT_FALSE(here ==
                   draw(backdrop.frame(200, 100, Alignment::topLeading), {200, 100}, scale));
    }
  }
}

TEST(UiDrawing, InnerStrokeStaysInsideTheFrameCentredStrokeStraddlesIt) {
  View inner = Rectangle().strokeBorder(Color::black(), 4).frame(40, 40);
  View centred = Rectangle().stroke(Color::black(), 4).frame(40, 40);
  QImage inside = draw(inner, {60, 60});
  QImage across = draw(centred, {60, 60});
  // The frame spans 10 ... 50.
  EXPECT_EQ(alphaAt(inside, 9, 30), 0);
  EXPECT_EQ(alphaAt(inside, 10, 30), 255);
  EXPECT_EQ(alphaAt(inside, 13, 30), 255);
  EXPECT_EQ(alphaAt(inside, 14, 30), 0);
  EXPECT_EQ(alphaAt(across, 8, 30), 255);
  EXPECT_EQ(alphaAt(across, 11, 30), 255);
  EXPECT_EQ(alphaAt(across, 12, 30), 0);
}

TEST(UiDrawing, InnerStrokeWiderThanHalfItsFrameDrawsNothingOutsideIt) {
  const Shape shapes[] = {Rectangle(), RoundedRectangle(7), Capsule(), Circle()};
  for (const Shape& shape : shapes) {
    for (double width : {0.0, 1.0, 3.0, 6.0}) {
      QImage image = draw(shape.strokeBorder(Color::black(), 4).frame(width, 10), {40, 40});
      QRectF frame(20 - width / 2, 15, width, 10);
      for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
          if (frame.intersects(QRectF(x, y, 1, 1))) continue;
          ASSERT_EQ(alphaAt(image, x, y), 0) << width << " wide, at " << x << ", " << y;
        }
      }
    }
  }
}

TEST(UiDrawing, CompositingGroupAppliesOpacityOnceToOverlappingLayers) {
  auto pair = [] {
    return ZStack(Alignment::topLeading,
                  {Rectangle().fill(Color::rgb(1, 0, 0)).frame(30, 30),
                   Rectangle().fill(Color::rgb(1, 0, 0)).frame(30, 30).offset(10, 0)});
  };
  QImage separate = draw(pair().opacity(0.5), {40, 30});
  QImage grouped = draw(pair().compositingGroup().opacity(0.5), {40, 30});
  EXPECT_NEAR(alphaAt(separate, 20, 15), 191, 2);  // 1 - 0.5 x 0.5
  EXPECT_NEAR(alphaAt(grouped, 20, 15), 128, 2);
  EXPECT_NEAR(alphaAt(grouped, 5, 15), 128, 2);
}

TEST(UiDrawing, LayeredEffectsKeepWhatIsDrawnBeyondTheFrames) {
  // A centred stroke reaches 3 points outside its frame (30 ... 70), a caret 9 points above.
  Shape caret = Shape::custom([](const QRectF& r) {
    return Path()
        .lines({r.topLeft(), {r.center().x(), r.top() - 9}, r.topRight(), r.bottomRight()})
        .close()
        .qpath();
  });
  View ring =
      ZStack({Circle().stroke(Color::black(), 6), caret.fill(Color::black())}).frame(40, 40);
  const std::function<View(const View&)> effects[] = {
      [](const View& view) { return view.compositingGroup(); },
      [](const View& view) { return view.brightness(-0.06); },
  };
  for (const auto& effect : effects) {
    QImage image = draw(effect(ring).frame(100, 100), {100, 100});
    EXPECT_EQ(alphaAt(image, 28, 50), 255);
    EXPECT_EQ(alphaAt(image, 50, 23), 255);
  }
}

TEST(UiDrawing, ShapesWithoutAColourUseTheForeground) {
  View outline = Circle()
                     .stroke(StrokeStyle{.lineWidth = 4})
                     .foregroundColor(Color::rgb(0, 0, 1))
                     .frame(20, 20);
  QColor edge = draw(outline, {20, 20}).pixelColor(1, 10);
  EXPECT_EQ(edge.blue(), 255);
  EXPECT_EQ(edge.alpha(), 255);
}

TEST(UiDrawing, TemplateImagesTakeTheForegroundColour) {
  View tinted = Image("SampleCan")
                    .renderingMode(ImageRenderingMode::template_)
                    .resizable()
                    .foregroundColor(Color::rgb(0, 1, 0))
                    .frame(64, 64);
  QImage image = draw(tinted, {64, 64});
  QColor body = image.pixelColor(32, 40);
  EXPECT_EQ(body.alpha(), 255);
  EXPECT_EQ(body.green(), 255);
  EXPECT_EQ(body.red(), 0);
  EXPECT_EQ(alphaAt(image, 2, 2), 0);  // transparent parts stay transparent
}

TEST(UiDrawing, ClipShapeCutsAwayEverythingOutsideIt) {
  View clipped = Rectangle().fill(Color::black()).frame(100, 100).clipShape(Circle());
  QImage image = draw(clipped, {100, 100});
  EXPECT_EQ(alphaAt(image, 50, 50), 255);
  EXPECT_EQ(alphaAt(image, 50, 1), 255);
  EXPECT_EQ(alphaAt(image, 5, 5), 0);
  View rect =
      Rectangle().fill(Color::black()).frame(100, 20).offset(0, 30).frame(100, 40).clipped();
  EXPECT_EQ(alphaAt(draw(rect, {100, 100}), 50, 65), 0);
}

TEST(UiDrawing, ShadowFallsBelowAndFadesOut) {
  View card = Rectangle().fill(Color::white()).frame(40, 40).shadow(Color::black(), 6, 0, 8);
  QImage image = draw(card, {80, 100});
  // The card spans y 30 ... 70; its shadow shows below, darker near and fainter far.
  int near = alphaAt(image, 40, 72);
  int far = alphaAt(image, 40, 82);
  EXPECT_GT(near, 40);
  EXPECT_LT(far, near);
  EXPECT_EQ(alphaAt(image, 40, 20), 0);
  EXPECT_EQ(image.pixelColor(40, 50), QColor(255, 255, 255));
}

TEST(UiDrawing, TrimDrawsPartOfTheOutlineFromThreeOClockClockwise) {
  View quarter = Circle().trim(0, 0.25).stroke(Color::black(), 4).frame(40, 40);
  QImage image = draw(quarter, {40, 40});
  EXPECT_GT(alphaAt(image, 33, 33), 128);  // between three and six o'clock
  EXPECT_EQ(alphaAt(image, 7, 7), 0);
  EXPECT_EQ(alphaAt(image, 7, 33), 0);
}

TEST(UiDrawing, BrightnessShiftsEveryChannel) {
  View darker = Rectangle().fill(Color::rgb8(200, 100, 50)).frame(10, 10).brightness(-0.06);
  QColor pixel = draw(darker, {10, 10}).pixelColor(5, 5);
  EXPECT_NEAR(pixel.red(), 200 - 15, 1);
  EXPECT_NEAR(pixel.green(), 100 - 15, 1);
  EXPECT_NEAR(pixel.blue(), 50 - 15, 1);
}

TEST(UiDrawing, TangentArcsRoundACornerBetweenTwoLines) {
  // From (0, 0) towards the corner (10, 0), turning down towards (10, 10) on a radius of 4.
  QPainterPath path = Path().move({0, 0}).tangentArc({10, 0}, {10, 10}, 4).line({10, 10}).qpath();
  EXPECT_EQ(path.pointAtPercent(0), QPointF(0, 0));
  QPointF arcMiddle(6 + 4 * std::cos(M_PI / 4), 4 - 4 * std::sin(M_PI / 4));
  double nearest = 1e9;
  for (const QPolygonF& polygon : path.toSubpathPolygons()) {
    for (QPointF point : polygon) nearest = std::min(nearest, QLineF(point, arcMiddle).length());
  }
  EXPECT_LT(nearest, 0.05);
  EXPECT_FALSE(path.contains(QPointF(9.9, 0.1)));  // the corner itself is cut off
  EXPECT_EQ(path.currentPosition(), QPointF(10, 10));
}

TEST(UiDrawing, RotationTurnsAboutTheAnchor) {
  View bar = Rectangle().fill(Color::black()).frame(40, 4).rotationEffect(M_PI / 2).frame(40, 40);
  QImage image = draw(bar, {40, 40});
  EXPECT_EQ(alphaAt(image, 20, 5), 255);
  EXPECT_EQ(alphaAt(image, 5, 20), 0);
}

TEST(UiDrawing, ScaleDrawsAtEveryDevicePixelRatio) {
  View dot = Rectangle().fill(Color::black()).frame(10, 10);
  QImage image = draw(dot, {20, 20}, 2);
  EXPECT_EQ(image.size(), QSize(40, 40));
  EXPECT_EQ(alphaAt(image, 10, 10), 255);
  EXPECT_EQ(alphaAt(image, 9, 9), 0);
}

// The pixels at least half covered.
QRect opaqueBounds(const QImage& image) {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (alphaAt(image, x, y) > 128) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

TEST(UiDrawing, ImagesFollowScalesOnEitherAxisAndMirroring) {
  struct Case {
    double x, y;
    QRect bounds;  // of a 40 x 20 bar centred in 100 x 100
  };
  const Case cases[] = {
      {1, 1, {30, 40, 40, 20}},   {0.5, 0.5, {40, 45, 20, 10}}, {1, 0.5, {30, 45, 40, 10}},
      {0.5, 1, {40, 40, 20, 20}}, {-1, 1, {30, 40, 40, 20}},    {1, -1, {30, 40, 40, 20}},
  };
  for (const Case& c : cases) {
    View bar = Image("SampleBar").resizable().frame(40, 20).scaleEffect(c.x, c.y);
    EXPECT_EQ(opaqueBounds(draw(bar, {100, 100})), c.bounds) << c.x << " x " << c.y;
  }
}

TEST(UiDrawing, TextTurnedHalfWayStaysInItsFrameAndVanishesAtScaleZero) {
  View text = Text("Hello")
                  .font(Font::custom("Inter-SemiBold", 20))
                  .foregroundColor(Color::black())
                  .frame(60, 30);
  QRect upright = opaqueBounds(draw(text.frame(100, 100), {100, 100}));
  QRect turned = opaqueBounds(draw(text.rotationEffect(M_PI).frame(100, 100), {100, 100}));
  ASSERT_FALSE(upright.isEmpty());
  for (QPoint corner :
       {turned.topLeft() - upright.topLeft(), turned.bottomRight() - upright.bottomRight()}) {
    EXPECT_LE(corner.manhattanLength(), 2);
  }
  EXPECT_TRUE(opaqueBounds(draw(text.scaleEffect(0).frame(100, 100), {100, 100})).isEmpty());
}

TEST(UiDrawing, HiddenViewsKeepTheirRoomButDrawNothing) {
  View row = HStack(VerticalAlignment::top, 0,
                    {Rectangle().fill(Color::black()).frame(10, 10).hidden(),
                     Rectangle().fill(Color::black()).frame(10, 10)});
  QImage image = draw(row, {20, 10});
  EXPECT_EQ(alphaAt(image, 5, 5), 0);
  EXPECT_EQ(alphaAt(image, 15, 5), 255);
}

}  // namespace
}  // namespace bramblet::ui
