#include <benchmark/benchmark.h>

#include "platform/core/Date.h"

namespace {

void BM_DateNow(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(bramblet::Date::now());
}
BENCHMARK(BM_DateNow);

}  // namespace
