// bramblet-provider-compare [RUNS]: what the application itself pays to read and empty the
// benchmark Trashes (the engine's provider and emptier over the Linux stand-in, queue hops
// included), side by side with a bare C++ floor and the peer tools, on copies of the same
// Trash. Everything happens in a fresh temporary folder; the peer tools get HOME and
// XDG_DATA_HOME pointing into it.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "TrashGenerator.h"
#include "TrashMeasure.h"
#include "engine/FinderTrashEmptier.h"
#include "engine/FinderTrashProvider.h"
#include "platform/async/ManualRunLoop.h"
#include "platform/finder/LinuxScriptHost.h"

namespace {

namespace fs = std::filesystem;
using namespace bramblet;
using namespace bramblet::bench;

template <class T>
void finish(ManualRunLoop& loop, Task<T> task) {
  auto outcome = std::make_shared<detail::TaskOutcome<T>>();
  spawn(loop, detail::captureOutcome(std::move(task), outcome));
  const bool done =
      loop.runUntil([&] { return outcome->value || outcome->error; }, std::chrono::minutes(10));
  if (!done || outcome->error) {
    std::fprintf(stderr, "a Trash task failed\n");
    std::exit(1);
  }
}

// A read by a fresh provider, so folders are measured again; the host keeps what it parsed,
// as it does in the running program from its second read on.
template <class Read>
std::optional<Cost> firstRead(ManualRunLoop& loop, std::shared_ptr<ScriptHost> host, Read read) {
  auto provider = std::make_shared<FinderTrashProvider>(host);
  return measureHere([&] { finish(loop, read(*provider)); });
}

void compare(const fs::path& work, TrashLayout layout, const char* name, int runs,
             bool mayRunTrashEmpty) {
  ManualRunLoop loop;
  const fs::path master = work / name / "master";
  const fs::path trash = master / "data" / "Trash";
  makeTrash(trash, layout);
  auto host = std::make_shared<LinuxScriptHost>(rootsFor(master));
  auto summaryOf = [](FinderTrashProvider& provider) { return provider.summary(); };
  auto itemsOf = [](FinderTrashProvider& provider) { return provider.items(); };
  auto warmProvider = std::make_shared<FinderTrashProvider>(host);

  // The reads are measured in turns, so each ratio compares runs made side by side.
  const auto reads = repeatedSideBySide(
      runs, {here([&] { floorRead(trash, true); }), here([&] { floorRead(trash, false); }),
             here([&] { floorReadMeasuringFolders(trash); }),
             [&] { return firstRead(loop, host, summaryOf); },
             [&] { return firstRead(loop, host, itemsOf); },
             here([&] { finish(loop, warmProvider->items()); }),
             [&] {
               // The first read after launch: nothing parsed or measured yet.
               return firstRead(loop, std::make_shared<LinuxScriptHost>(rootsFor(master)), itemsOf);
             },
             here([&] { host->run(FinderTrashProvider::itemsScript); }),
             [&] { return measureProgram({"trash-list"}, master); },
             [&] {
               return measureProgram({"gio", "trash", "--list"}, master);
             }});
  const auto& [floor, statFloor, measuringFloor, summary, items, warmItems, coldItems, bareScript,
               trashList, gioList] = std::tie(reads[0], reads[1], reads[2], reads[3], reads[4],
                                              reads[5], reads[6], reads[7], reads[8], reads[9]);

  const fs::path copy = work / name / "copy";
  auto emptyWith = [&](const std::function<std::optional<Cost>()>& empty) {
    return repeated(runs, [&] {
      copyTree(master, copy);
      return empty();
    });
  };
  const auto ourEmpty = emptyWith([&] {
    FinderTrashEmptier emptier(std::make_shared<LinuxScriptHost>(rootsFor(copy)));
    return std::optional(measureHere([&] { finish(loop, emptier.empty({})); }));
  });
  std::optional<Cost> trashEmpty;
  if (mayRunTrashEmpty) {
    trashEmpty = emptyWith([&] { return measureProgram({"trash-empty"}, copy); });
  }
  const auto rmRf = emptyWith([&] {
    return measureProgram({"rm", "-rf", (copy / "data" / "Trash").string()}, copy);
  });
  fs::remove_all(work / name);

  std::printf("\n%s Trash%52s %10s\n", name, "cpu ms", "wall ms");
  printCost("floor: readdir + read .trashinfo + lstat", floor);
  printCost("floor without .trashinfo: readdir + lstat", statFloor);
  printCost("floor + folder sizes (nftw)", measuringFloor);
  printCost("provider summary, first read (+ sizing)", summary);
  printCost("provider items, first read (+ sizing)", items);
  printCost("provider items, sizes cached", warmItems);
  printCost("provider items, first read after launch", coldItems);
  printCost("items script alone, no provider", bareScript);
  printCost("trash-list (trash-cli)", trashList);
  printCost("gio trash --list", gioList);
  printCost("emptier empty", ourEmpty);
  printCost(mayRunTrashEmpty ? "trash-empty (trash-cli)" : "trash-empty (skipped: volume trashes)",
            trashEmpty);
  printCost("rm -rf", rmRf);
  std::printf(" ratios\n");
  printRatio("provider items / floor", items, floor, "target <= 1.3");
  printRatio("provider items / floor with folder sizes", items, measuringFloor, "for reference");
  printRatio("provider items cached / items script alone", warmItems, bareScript,
             "the provider's own share");
  printRatio("provider items cached / floor", warmItems, floor, "for reference");
  printRatio("provider items cached / first read", warmItems, items, "target <= 1");
  printRatio("provider items after launch / floor", coldItems, floor, "for reference");
  printRatio("trash-list / provider items", trashList, items, "target >= 6");
  printRatio("gio trash --list / provider items", gioList, items, "for reference");
  printRatio("provider summary / provider items", summary, items,
             "target < 0.25 on the flat Trash");
  printRatio("floor without .trashinfo / floor", statFloor, floor, "the least the summary can be");
  printRatio("emptier empty / rm -rf", ourEmpty, rmRf, "target <= 1.5 in cpu");
  printRatio("trash-empty / emptier empty", trashEmpty, ourEmpty, "for reference");
}

}  // namespace

int main(int argc, char** argv) {
  return runComparisons(argc, argv, "bramblet-provider-bench", compare);
}
