// The can panel opened on a Trash of 50 000 items that the monitor has already read: from
// building the panel's view to its first frame drawn in an offscreen host at 360 x 480
// points and 2x, for the pile and for the list; the heap the open panel holds on to; and a
// frame of the open panel.
//
//   bramblet-panel-open-bench [--benchmark_repetitions=N ...]
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "BenchEnvironment.h"
#include "BenchTrashItems.h"
#include "engine/FakeNotifier.h"
#include "engine/FakeTrashEmptier.h"
#include "engine/FakeTrashProvider.h"
#include "panel/PanelView.h"
#include "platform/async/ManualRunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/desktop/PopupMenu.h"
#include "platform/ui/Host.h"

namespace bramblet {
namespace {

const Calendar kCalendar("en_US", "UTC");
constexpr std::size_t kItems = 50'000;

// The engine's objects as the application makes them, the monitor holding the items of a
// finished read.
struct Engine {
  Engine() {
    schedule->setWeekday(3);
    schedule->setHour(7);
    schedule->setMinute(0);
    schedule->setSizeLimitGB(5);
    schedule->setItemLimit(100);
    const auto& items = bench::trashItems(kItems);
    std::int64_t bytes = 0;
    for (const TrashItem& item : items) bytes += item.bytes.value_or(0);
    monitor->items.set(items);
    monitor->summary.set({static_cast<std::int64_t>(items.size()), bytes, false});
    monitor->status.set(TrashMonitor::Status::ready());
  }
  PanelActions actions() const {
    PanelActions actions;
    actions.emptyNow = [] {};
    actions.skipThisWeek = [] {};
    actions.openTrashInFinder = [] {};
    actions.checkForUpdates = [] {};
    actions.showInFinder = [](const TrashItem&) {};
    actions.openAutomationSettings = [] {};
    actions.quit = [] {};
    return actions;
  }

  InMemoryDefaults defaults;
  ManualRunLoop loop;
  Clock now = [] { return bench::kItemsNow; };
  std::shared_ptr<PickupSchedule> schedule = std::make_shared<PickupSchedule>(defaults);
  std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(defaults);
  std::shared_ptr<TrashMonitor> monitor = std::make_shared<TrashMonitor>(
      std::make_shared<FakeTrashProvider>(), std::make_shared<FirstSeenStore>(std::nullopt), loop,
      now, kCalendar);
  std::shared_ptr<ReceiptStore> receipts = std::make_shared<ReceiptStore>(std::nullopt);
  std::shared_ptr<PickupCoordinator> pickup = std::make_shared<PickupCoordinator>(
      PickupCoordinator::Dependencies{.schedule = schedule,
                                      .state = std::make_shared<PickupState>(defaults),
                                      .monitor = monitor,
                                      .receipts = receipts,
                                      .emptier = std::make_shared<FakeTrashEmptier>(),
                                      .notifier = std::make_shared<FakeNotifier>(),
                                      .isPaused = [] { return false; },
                                      .remindsNightBefore = [] { return true; },
                                      .isFirstRunComplete = [] { return true; },
                                      .now = now,
                                      .calendar = kCalendar,
                                      .loop = &loop,
                                      .wakes = nullptr});
};

// One for every benchmark: the items are made once.
Engine& sharedEngine() {
  static Engine engine;
  return engine;
}

// Notes the host's first paint; the frame is drawn once the event that carries it returns.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(QObject& host) { host.installEventFilter(this); }
  bool painting = false;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painting = true;
    return false;
  }
};

// The panel as the status item controller builds it, hosted as the panel window hosts it.
struct OpenPanel {
  OpenPanel(Engine& engine, PanelView::PileStyle style)
      : view(std::make_unique<PanelView>(
            engine.schedule, engine.monitor, engine.receipts, engine.pickup, engine.settings,
            engine.actions(), engine.loop, engine.now, [] { return kCalendar; },
            std::make_shared<FakePopupMenu>())) {
    view->pileStyleBinding().set(style);
    host =
        std::make_unique<ui::Host>([v = view.get()] { return v->body(); }, bench::viewEnvironment(),
                                   QSizeF(360, 480), ui::Host::Chrome::panel);
    host->keep(view->observe([h = host.get()] { h->setNeedsRebuild(); }));
    FirstPaint paint(*host);
    host->show();
    while (!paint.painting) QCoreApplication::processEvents();
  }
  ~OpenPanel() {
    host.reset();
    view.reset();
  }
  std::unique_ptr<PanelView> view;
  std::unique_ptr<ui::Host> host;
};

void BM_PanelOpenToFirstFrame(benchmark::State& state) {
  Engine& engine = sharedEngine();
  const auto style = static_cast<PanelView::PileStyle>(state.range(0));
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    auto panel = std::make_unique<OpenPanel>(engine, style);
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    panel.reset();
    QCoreApplication::processEvents();
  }
  // The heap the open panel keeps (its caches and view tree), the engine's items aside.
  malloc_trim(0);
  const std::size_t before = mallinfo2().uordblks;
  OpenPanel panel(engine, style);
  state.counters["heldMB"] = double(mallinfo2().uordblks - before) / 1e6;
  state.SetLabel(style == PanelView::PileStyle::heap ? "pile" : "list");
}
BENCHMARK(BM_PanelOpenToFirstFrame)
    ->Arg(static_cast<int>(PanelView::PileStyle::heap))
    ->Arg(static_cast<int>(PanelView::PileStyle::list))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A frame of the open panel: the view built again (as each frame of the pile's flies builds
// it) and drawn.
void BM_OpenPanelFrame(benchmark::State& state) {
  Engine& engine = sharedEngine();
  const auto style = static_cast<PanelView::PileStyle>(state.range(0));
  OpenPanel panel(engine, style);
  for (auto _ : state) {
    panel.host->scene().rebuild();
    panel.host->repaint();
  }
  state.SetLabel(style == PanelView::PileStyle::heap ? "pile" : "list");
}
BENCHMARK(BM_OpenPanelFrame)
    ->Arg(static_cast<int>(PanelView::PileStyle::heap))
    ->Arg(static_cast<int>(PanelView::PileStyle::list))
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bramblet

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("QT_SCALE_FACTOR", "2", 1);
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
