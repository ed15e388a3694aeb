// A frame of the truck run over the bar and of the menu-bar flies, as the overlays draw them
// at 2x: the frame computed from the timeline, the area it and the last frame touched cleared,
// and the pictures drawn there.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QRegion>

#include "BenchEnvironment.h"
#include "shell/flies/FlySwarm.h"
#include "shell/flies/art/FlyArt.h"
#include "shell/flies/overlay/FlyOverlay.h"
#include "shell/truck/TruckRunTimeline.h"
#include "shell/truck/overlay/TruckRunRenderer.h"

namespace {

using namespace bramblet;

constexpr double scale = 2;
// A can near the right end of a 1920-point bar: the longest drive-in.
const TruckRunTimeline timeline{TruckRunLayout{Rect(1800, 3, 18, 18), Size{1920, 24}},
                                CanState::overflowing, CanState::empty};

QImage strip(int width, int height) {
  QImage image(int(width * scale), int(height * scale), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::transparent);
  return image;
}

void clear(QPainter& painter, const QRectF& area) {
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(area, Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// `wholeStrip`: what repainting the full width every frame would cost instead.
void truckRunFrame(benchmark::State& state, bool wholeStrip) {
  const auto& assets = *bench::viewEnvironment().assets;
  const TruckRunRenderer::Palette palette{Qt::black, QColor(236, 236, 234)};
  QImage image = strip(1920, 24);
  const double duration = timeline.duration();
  double t = 0;
  QRegion last;
  double repainted = 0;  // points², summed over the frames
  for (auto _ : state) {
    const TruckRunFrame frame = timeline.frame(t);
    QRegion area;
    for (const Rect& r : TruckRunRenderer::bounds(frame)) {
      area += QRectF(r.minX(), r.minY(), r.width(), r.height()).toAlignedRect();
    }
    const QRegion dirty = wholeStrip ? QRegion(0, 0, 1920, 24) : area + last;
    last = area;
    for (const QRect& r : dirty) repainted += double(r.width()) * r.height();
    QPainter painter(&image);
    for (const QRect& r : dirty) {
      painter.setClipRect(r);
      clear(painter, r);
      TruckRunRenderer::draw(frame, painter, palette, assets);
    }
    benchmark::DoNotOptimize(image.bits());
    t += 1.0 / 60;
    if (t >= duration) t = 0;
  }
  // The bytes a frame sends to the X server at 2x.
  state.counters["bytesPerFrame"] =
      benchmark::Counter(repainted * scale * scale * 4 / double(state.iterations()));
}

void BM_TruckRunFrame2x(benchmark::State& state) { truckRunFrame(state, false); }
BENCHMARK(BM_TruckRunFrame2x)->Unit(benchmark::kMicrosecond);

void BM_TruckRunFrameWholeStrip2x(benchmark::State& state) { truckRunFrame(state, true); }
BENCHMARK(BM_TruckRunFrameWholeStrip2x)->Unit(benchmark::kMicrosecond);

void BM_FlyFrame2x(benchmark::State& state) {
  bench::viewEnvironment();
  QImage image = strip(72, 20);
  double t = 1.5;
  for (auto _ : state) {
    const auto poses = FlySwarm::poses(3, FlyOverlay::seed, std::nullopt, t);
    QPainter painter(&image);
    clear(painter, QRectF(0, 0, 72, 20));
    FlyArt::draw(poses, painter, FlyArt::ink(), FlyStage::boxInset);
    benchmark::DoNotOptimize(image.bits());
    t += 1.0 / 30;
  }
}
BENCHMARK(BM_FlyFrame2x)->Unit(benchmark::kMicrosecond);

}  // namespace
