// What users feel of the monitor on the main thread: stamping first-seen dates on a large
// Trash (with and without a change to write), and loading the first-seen file at launch.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/FakeTrashProvider.h"
#include "engine/FirstSeenStore.h"
#include "engine/TrashMonitor.h"
#include "platform/async/ManualRunLoop.h"

namespace bramblet {
namespace {

namespace fs = std::filesystem;

// A private folder under the system's temporary area, removed afterwards.
struct BenchFolder {
  BenchFolder() {
    std::string pattern = (fs::temp_directory_path() / "bramblet-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~BenchFolder() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
  fs::path path;
};

std::vector<TrashItem> trashOf(int count) {
  std::vector<TrashItem> items(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    items[static_cast<std::size_t>(i)].id =
        "file:///home/user/.local/share/Trash/files/Screenshot%202026-12-18%20at%20" +
        std::to_string(i) + ".png";
  }
  return items;
}

void applyTrash(benchmark::State& state, bool changeEachTime) {
  BenchFolder folder;
  ManualRunLoop loop;
  auto store = std::make_shared<FirstSeenStore>(folder.path / "first-seen.json");
  auto monitor = std::make_shared<TrashMonitor>(
      std::make_shared<FakeTrashProvider>(), store, loop, [] { return Date(800000000); },
      Calendar("en_US", "UTC"));
  auto items = trashOf(static_cast<int>(state.range(0)));
  monitor->apply(items);
  for (auto _ : state) {
    // One item leaving and coming back each time makes every apply a change to save.
    if (changeEachTime) items.front().id += "x";
    monitor->apply(items);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MonitorApplyUnchangedTrash(benchmark::State& state) { applyTrash(state, false); }
BENCHMARK(BM_MonitorApplyUnchangedTrash)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_MonitorApplyChangedTrash(benchmark::State& state) { applyTrash(state, true); }
BENCHMARK(BM_MonitorApplyChangedTrash)->Arg(1000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_FirstSeenLoad(benchmark::State& state) {
  BenchFolder folder;
  auto file = folder.path / "first-seen.json";
  {
    FirstSeenStore store(file);
    std::vector<std::string> ids;
    for (const auto& item : trashOf(static_cast<int>(state.range(0)))) ids.push_back(item.id);
    store.merge(ids, Date(800000000));
  }
  for (auto _ : state) benchmark::DoNotOptimize(FirstSeenStore(file).dates().size());
}
BENCHMARK(BM_FirstSeenLoad)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace bramblet
