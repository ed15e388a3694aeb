#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <memory>
#include <vector>

#include "BenchEnvironment.h"
#include "BenchTrashItems.h"
#include "panel/TrashListItems.h"
#include "panel/TrashListView.h"
#include "platform/core/Calendar.h"
#include "platform/desktop/PopupMenu.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/Scene.h"
#include "platform/ui/Surface.h"

namespace bramblet {
namespace {

const Calendar kCalendar("en_US", "UTC");
const Date kNow = bench::kItemsNow;
// The list's room in the panel: the content area between the hairline and the footer.
const QSizeF kListArea(360, 336);

// The items as the monitor shares them after a read.
std::shared_ptr<const std::vector<TrashItem>> sharedItems(std::size_t count) {
  return std::make_shared<const std::vector<TrashItem>>(bench::trashItems(count));
}

// The list shown in a scene of its own; its sort menu answers with `choice`.
struct ShownList {
  ShownList(std::shared_ptr<const TrashListItems> items, std::size_t choice)
      : menu(std::make_shared<FakePopupMenu>()),
        scene(
            [items, m = menu] {
              return TrashListView(
                         items, kNow, [] {}, kCalendar, m)
                  .body()
                  .frame(kListArea.width(), kListArea.height(), ui::Alignment::topLeading);
            },
            bench::viewEnvironment(), kListArea, [] { return 0.0; }),
        image(ui::Surface::make(QSize(720, 672))) {
    menu->choice = choice;
    scene.rebuild();
  }
  void chooseSort() {
    const QPointF at = ui::Inspector(scene.tree()).text("Sort: Size")->frame.center();
    scene.router().mouseDown(at);
    scene.router().mouseUp(at);
  }
  void frame() {
    scene.rebuild();
    QPainter painter(&image);
    painter.scale(2, 2);
    scene.draw(painter, image.rect());
  }

  std::shared_ptr<FakePopupMenu> menu;
  ui::Scene scene;
  QImage image;
};

// A new sort chosen from the menu, up to its first frame drawn at 2x: the order computed for
// the first time (the choice rebuilds the list at once), the rows built, laid out and drawn.
// (The list was shown sorted by size.)
void BM_TrashListSortChangeFirstFrame(benchmark::State& state) {
  const auto items = sharedItems(static_cast<std::size_t>(state.range(0)));
  const auto choice = static_cast<std::size_t>(state.range(1));  // 1 oldest, 2 name
  for (auto _ : state) {
    state.PauseTiming();
    ShownList list(std::make_shared<const TrashListItems>(items, "en_US"), choice);
    state.ResumeTiming();
    list.chooseSort();
    list.frame();
  }
}
BENCHMARK(BM_TrashListSortChangeFirstFrame)
    ->ArgsProduct({{1'000, 50'000}, {1, 2}})
    ->Unit(benchmark::kMillisecond);

// What every published change costs the list while its items stay the same.
void BM_TrashListFrameUnchanged(benchmark::State& state) {
  ShownList list(std::make_shared<const TrashListItems>(
                     sharedItems(static_cast<std::size_t>(state.range(0))), "en_US"),
                 0);
  for (auto _ : state) list.frame();
}
BENCHMARK(BM_TrashListFrameUnchanged)->Arg(1'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

// A change of the items shown sorted by name: the names' keys made and sorted (the other
// orders need no keys).
void BM_TrashListItemsChange(benchmark::State& state) {
  const auto items = sharedItems(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        TrashListItems(items, "en_US").visible(TrashListSort::name, PileKindGroup::all));
  }
}
BENCHMARK(BM_TrashListItemsChange)->Arg(1'000)->Arg(50'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bramblet
