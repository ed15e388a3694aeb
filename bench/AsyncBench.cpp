// What users feel of the async layer: how long a hop through a worker queue and back to the
// main loop takes (every Finder read pays it), and what a change costs with a panel's worth of
// subscribers attached.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/async/ManualRunLoop.h"
#include "platform/async/SerialQueue.h"
#include "platform/async/Task.h"
#include "platform/observe/Published.h"

namespace bramblet {
namespace {

Task<void> hop(SerialQueue* queue, std::shared_ptr<int> done) {
  auto job = [] { return 1; };
  *done += co_await queue->run(job);
}

void BM_QueueRoundTrip(benchmark::State& state) {
  ManualRunLoop loop;
  SerialQueue queue("bench");
  auto done = std::make_shared<int>(0);
  for (auto _ : state) {
    const int before = *done;
    spawn(loop, hop(&queue, done));
    loop.runUntil([&] { return *done > before; });
  }
}
BENCHMARK(BM_QueueRoundTrip)->Unit(benchmark::kMicrosecond);

Task<int> leaf(int value) { co_return value; }

Task<long> chain(int steps) {
  long total = 0;
  for (int i = 0; i < steps; ++i) total += co_await leaf(i);
  co_return total;
}

void BM_SynchronousAwaits(benchmark::State& state) {
  ManualRunLoop loop;
  for (auto _ : state) benchmark::DoNotOptimize(runTask(loop, chain(1000)));
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_SynchronousAwaits);

void BM_PublishedSetWithSubscribers(benchmark::State& state) {
  Published<int> value(0);
  std::vector<Subscription> subscriptions;
  long sum = 0;
  for (int i = 0; i < state.range(0); ++i) {
    subscriptions.push_back(value.subscribe([&sum](const int& v) { sum += v; }));
  }
  int next = 0;
  for (auto _ : state) value.set(++next);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PublishedSetWithSubscribers)->Arg(1)->Arg(10);

}  // namespace
}  // namespace bramblet
