#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "engine/FakeTrashProvider.h"
#include "engine/FirstSeenStore.h"
#include "engine/TrashMonitor.h"
#include "panel/pile/FlyCanvas.h"
#include "panel/pile/PileHeapView.h"
#include "panel/pile/PilePlacementCache.h"
#include "platform/async/ManualRunLoop.h"
#include "platform/core/Calendar.h"
#include "platform/core/Resources.h"
#include "platform/ui/AssetCatalog.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/Shape.h"
#include "shell/flies/FlySwarm.h"

namespace {

using namespace bramblet;

const ui::Environment& pileEnvironment() {
  static int argc = 1;
  static char name[] = "bramblet-bench";
  static char* argv[] = {name, nullptr};
  if (!QGuiApplication::instance()) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QGuiApplication(argc, argv);
  }
  static const ui::Environment env = [] {
    ui::Environment e;
    e.assets = ui::AssetCatalog::load(Resources::main().folder("assets"));
    return e;
  }();
  return env;
}

std::vector<TrashItem> trash(std::size_t count) {
  std::vector<TrashItem> items(count);
  for (std::size_t i = 0; i < count; ++i) {
    items[i].id = "file:///trash/item-" + std::to_string(i);
    items[i].name = "item " + std::to_string(i);
    items[i].bytes = static_cast<std::int64_t>((i * 7919) % 100'000) * 1'000;
    items[i].kind = allPileKinds[i % 12];
  }
  return items;
}

// The pile card as the panel draws it at one fly time: the heap with the flies behind, and
// the flies in front over it.
ui::View pileFrame(const PileLayout& layout, std::shared_ptr<const PileHeapView::Placement> placed,
                   double t) {
  std::optional<Rect> heap;
  for (const auto& slot : layout.slots) {
    heap =
        united(heap, Rect(slot.cx - slot.size / 2, slot.cy - slot.size / 2, slot.size, slot.size));
  }
  std::vector<FlyPose> behind, front;
  for (const auto& pose : FlySwarm::orbit(4, 0x666C696573, heap, Rect(-16, -180, 360, 480), t)) {
    (pose.front ? front : behind).push_back(pose);
  }
  const auto card = ui::RoundedRectangle(12);
  return PileHeapView(layout, std::move(placed), behind, {})
      .body()
      .frame(328, 268, ui::Alignment::bottom)
      .background(card.fill(ui::Color::named("PileSurface")))
      .clipShape(card)
      .overlay(FlyCanvas{front, {0, 60}}.body().frame(328, 268));
}

void draw(const ui::View& view, QImage& image) {
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.scale(2, 2);
  ui::LayoutTree(view, {328, 268}, pileEnvironment()).draw(painter, image.rect());
}

// One frame of the fullest composition, every slot taken, four flies, at 2x.
void BM_PileFrameFullest(benchmark::State& state) {
  pileEnvironment();
  const auto layout = PileLayout::named(PileLayout::Name::overflowing);
  if (!layout) return state.SkipWithError("no layouts file");
  auto placed = std::make_shared<const PileHeapView::Placement>(
      PileHeapView::placement(trash(layout->realSlots().size()), *layout));
  QImage image(656, 536, QImage::Format_ARGB32_Premultiplied);
  double t = 1;
  for (auto _ : state) {
    draw(pileFrame(*layout, placed, t), image);
    t += 1.0 / 30;
  }
}
BENCHMARK(BM_PileFrameFullest)->Unit(benchmark::kMillisecond);

// A tick of the fly clock: the panel builds the card again; the placement comes from the
// cache, so a large Trash costs what a small one does.
void BM_FlyClockTick(benchmark::State& state) {
  pileEnvironment();
  const auto layout = PileLayout::named(PileLayout::Name::overflowing);
  if (!layout) return state.SkipWithError("no layouts file");
  ManualRunLoop loop;
  auto monitor = std::make_shared<TrashMonitor>(
      std::make_shared<FakeTrashProvider>(), std::make_shared<FirstSeenStore>(std::nullopt), loop,
      [] { return Date(800'000'000); }, Calendar("en_US", "UTC"));
  monitor->items.set(trash(static_cast<std::size_t>(state.range(0))));
  PilePlacementCache placements(monitor);
  QImage image(656, 536, QImage::Format_ARGB32_Premultiplied);
  double t = 1;
  for (auto _ : state) {
    draw(pileFrame(*layout, placements.placement(PileLayout::Name::overflowing, *layout), t),
         image);
    t += 1.0 / 30;
  }
}
BENCHMARK(BM_FlyClockTick)->Arg(28)->Arg(50'000)->Unit(benchmark::kMillisecond);

}  // namespace
