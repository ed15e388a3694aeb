#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "TrashGenerator.h"
#include "platform/finder/TrashRoots.h"

namespace bramblet::bench {

// CPU time (all threads of the process, or of the child) and wall time of one run.
struct Cost {
  double cpuMs = 0;
  double wallMs = 0;
};

Cost measureHere(const std::function<void()>& work);
// Runs a program with HOME and XDG_DATA_HOME inside `home`; absent when it fails.
std::optional<Cost> measureProgram(const std::vector<std::string>& command,
                                   const std::filesystem::path& home);
// The median of `runs` runs after one warm-up; absent when any run fails.
std::optional<Cost> repeated(int runs, const std::function<std::optional<Cost>()>& once);
// The medians of several measurements taken in turns (a warm-up round, then `runs` rounds
// of one run each), so that a change of the machine's load falls on all of them alike;
// absent for a measurement whose run failed.
using Measurement = std::function<std::optional<Cost>()>;
std::vector<std::optional<Cost>> repeatedSideBySide(int runs,
                                                    const std::vector<Measurement>& measurements);
// One run of work done in this process, as a measurement.
Measurement here(std::function<void()> work);

// The least any reader must do: list files/, lstat each entry and, when asked, read each
// .trashinfo. Returns a figure of the bytes seen, so the work cannot be optimised away.
std::size_t floorRead(const std::filesystem::path& trash, bool readInfo);
// floorRead with .trashinfo, plus the size of every folder entry: what a first read of a
// Trash of folders must at least do.
std::size_t floorReadMeasuringFolders(const std::filesystem::path& trash);
// cp -a of a whole tree, replacing `to`; exits on failure.
void copyTree(const std::filesystem::path& from, const std::filesystem::path& to);
// Whether the user has a trash on a mounted volume (trash-empty would empty it too).
bool userHasVolumeTrashes();

// The trashes of a home folder made for a comparison: its home trash only, never a volume's.
TrashRoots rootsFor(const std::filesystem::path& home);

void printCost(const std::string& label, const std::optional<Cost>& cost);
void printRatio(const std::string& label, const std::optional<Cost>& a,
                const std::optional<Cost>& b, const std::string& target);

// One side-by-side comparison on one benchmark Trash, made under `work`. trash-empty may run
// only when the user has no volume trashes, since it would empty those too.
using Comparison = std::function<void(const std::filesystem::path& work, TrashLayout layout,
                                      const char* name, int runs, bool mayRunTrashEmpty)>;

// The main of a comparison program taking [RUNS] (5 when absent): runs the comparison on the
// flat and on the nested Trash in a fresh temporary folder named after `program`, and removes
// the folder afterwards.
int runComparisons(int argc, char** argv, const std::string& program, const Comparison& compare);

}  // namespace bramblet::bench
