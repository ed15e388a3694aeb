// bramblet-trash-compare [RUNS]: reads and empties the benchmark Trashes side by side with the
// stand-in, a bare C++ floor and the peer tools, on copies of the same Trash, and prints CPU
// and wall times with their ratios. Everything happens in a fresh temporary folder; the peer
// tools get HOME and XDG_DATA_HOME pointing into it.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TrashGenerator.h"
#include "TrashMeasure.h"
#include "engine/FinderTrashEmptier.h"
#include "engine/FinderTrashProvider.h"
#include "platform/finder/LinuxScriptHost.h"

namespace {

namespace fs = std::filesystem;
using namespace bramblet;
using namespace bramblet::bench;

// Positions (0-based) whose size came back as the missing value.
std::vector<std::size_t> missingSizes(const Descriptor& sizes) {
  std::vector<std::size_t> positions;
  for (int i = 1; i <= sizes.numberOfItems(); ++i) {
    if (sizes.atIndex(i)->typeCodeValue() == Descriptor::missingValueCode) {
      positions.push_back(static_cast<std::size_t>(i - 1));
    }
  }
  return positions;
}

Descriptor runScript(LinuxScriptHost& host, std::string_view source) {
  auto result = host.run(source);
  if (result.errorInfo || !result.reply) {
    std::fprintf(stderr, "script failed: %s\n",
                 result.errorInfo ? result.errorInfo->message.value_or("").c_str() : "");
    std::exit(1);
  }
  return std::move(*result.reply);
}

// Reads the way the application does on a first read: the list script, then one sizing
// script for the folders.
void standInRead(LinuxScriptHost& host, std::string_view source, int sizesItem) {
  const auto missing = missingSizes(*runScript(host, source).atIndex(sizesItem));
  if (!missing.empty()) runScript(host, FinderTrashProvider::sizeScript(missing));
}

void compare(const fs::path& work, TrashLayout layout, const char* name, int runs,
             bool mayRunTrashEmpty) {
  const fs::path master = work / name / "master";
  const fs::path trash = master / "data" / "Trash";
  makeTrash(trash, layout);
  LinuxScriptHost host(rootsFor(master));
  const std::string_view summaryScript = FinderTrashProvider::summaryScript;
  const std::string_view itemsScript = FinderTrashProvider::itemsScript;

  const auto floor = repeatedHere(runs, [&] { floorRead(trash, true); });
  const auto statFloor = repeatedHere(runs, [&] { floorRead(trash, false); });
  const auto summary = repeatedHere(runs, [&] { runScript(host, summaryScript); });
  const auto summaryRead = repeatedHere(runs, [&] { standInRead(host, summaryScript, 3); });
  const auto items = repeatedHere(runs, [&] { runScript(host, itemsScript); });
  const auto itemsRead = repeatedHere(runs, [&] { standInRead(host, itemsScript, 3); });
  const auto trashList = repeated(runs, [&] { return measureProgram({"trash-list"}, master); });
  const auto gioList = repeated(runs, [&] {
    return measureProgram({"gio", "trash", "--list"}, master);
  });

  const fs::path copy = work / name / "copy";
  auto emptyWith = [&](const std::function<std::optional<Cost>()>& empty) {
    return repeated(runs, [&] {
      copyTree(master, copy);
      return empty();
    });
  };
  const auto standInEmpty = emptyWith([&] {
    LinuxScriptHost copyHost(rootsFor(copy));
    return std::optional(
        measureHere([&] { runScript(copyHost, FinderTrashEmptier::emptyScript); }));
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
  printCost("stand-in summary script", summary);
  printCost("stand-in summary script + sizing script", summaryRead);
  printCost("stand-in items script", items);
  printCost("stand-in items script + sizing script", itemsRead);
  printCost("trash-list (trash-cli)", trashList);
  printCost("gio trash --list", gioList);
  printCost("stand-in empty", standInEmpty);
  printCost(mayRunTrashEmpty ? "trash-empty (trash-cli)" : "trash-empty (skipped: volume trashes)",
            trashEmpty);
  printCost("rm -rf", rmRf);
  std::printf(" ratios\n");
  printRatio("items script / floor", items, floor, "target <= 1.5");
  printRatio("trash-list / items script", trashList, items, "target >= 5");
  printRatio("summary script / items script", summary, items, "target < 0.25 on the flat Trash");
  printRatio("floor without .trashinfo / floor", statFloor, floor, "the least the summary can be");
  printRatio("summary script / floor without .trashinfo", summary, statFloor, "for reference");
  printRatio("stand-in empty / rm -rf", standInEmpty, rmRf, "target <= 1.5 in cpu");
  printRatio("trash-empty / stand-in empty", trashEmpty, standInEmpty, "for reference");
}

}  // namespace

int main(int argc, char** argv) {
  return runComparisons(argc, argv, "bramblet-trash-bench", compare);
}
