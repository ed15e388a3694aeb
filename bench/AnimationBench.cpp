#include <benchmark/benchmark.h>

#include "shell/flies/FlySwarm.h"
#include "shell/truck/TruckRunHold.h"
#include "shell/truck/TruckRunTimeline.h"

namespace {

using namespace bramblet;

constexpr std::uint64_t fliesSeed = 0x666C696573;

// A frame of the truck run, stepping through the whole run at 60 frames a second.
void BM_TruckRunTimelineFrame(benchmark::State& state) {
  const TruckRunTimeline run{
      {Rect(1200, 3, 18, 18), Size{1440, 24}}, CanState::overflowing, CanState::empty};
  const double duration = run.duration();
  double t = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(run.frame(t));
    t += 1.0 / 60;
    if (t > duration) t = 0;
  }
}
BENCHMARK(BM_TruckRunTimelineFrame);

void BM_TruckRunHoldFrame(benchmark::State& state) {
  const TruckRunHold hold{
      {{Rect(1200, 3, 18, 18), Size{1440, 24}}, CanState::full, CanState::empty}, std::nullopt};
  double t = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(hold.frame(t));
    t += 1.0 / 60;
    if (t > 30) t = 0;
  }
}
BENCHMARK(BM_TruckRunHoldFrame);

// The three menu-bar flies at 30 frames a second.
void BM_FlySwarmPoses(benchmark::State& state) {
  double t = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FlySwarm::poses(3, fliesSeed, std::nullopt, t));
    t += 1.0 / 30;
    if (t > 60) t = 0;
  }
}
BENCHMARK(BM_FlySwarmPoses);

// The pile's flies around the heap; the argument is the fly count.
void BM_FlySwarmOrbit(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  const Rect heap(60, 200, 200, 120);
  const Rect bounds(-16, -40, 360, 480);
  double t = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FlySwarm::orbit(count, fliesSeed, heap, bounds, t));
    t += 1.0 / 30;
    if (t > 60) t = 0;
  }
}
BENCHMARK(BM_FlySwarmOrbit)->Arg(3)->Arg(6);

}  // namespace
