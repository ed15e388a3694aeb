#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "platform/core/ByteCount.h"
#include "platform/core/Calendar.h"
#include "platform/core/Date.h"
#include "platform/core/DateText.h"
#include "platform/core/UniformTypes.h"
#include "platform/core/UserDefaults.h"
#include "platform/core/Uuid.h"

namespace {

using namespace bramblet;

const Date tuesdayMorning = Date::fromUnixTime(1704179100);  // 2024-01-02 07:05 UTC

void BM_DateNow(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Date::now());
}
BENCHMARK(BM_DateNow);

void BM_ByteCountFileStyle(benchmark::State& state) {
  std::int64_t bytes = 1'234'567'890;
  for (auto _ : state) benchmark::DoNotOptimize(ByteCount::fileStyle(bytes, "en_US"));
}
BENCHMARK(BM_ByteCountFileStyle);

void BM_CalendarConstruct(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Calendar("en_US", "America/New_York"));
}
BENCHMARK(BM_CalendarConstruct);

// Views take the user's calendar afresh at each rebuild.
void BM_CalendarCurrent(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Calendar::current());
}
BENCHMARK(BM_CalendarCurrent);

// The pickup planner asks this at every minute's check, twice or three times.
void BM_CalendarNextDate(benchmark::State& state) {
  Calendar calendar("en_US", "America/New_York");
  for (auto _ : state) benchmark::DoNotOptimize(calendar.nextDate(tuesdayMorning, 3, 7, 0));
}
BENCHMARK(BM_CalendarNextDate);

void BM_CalendarDaysBetween(benchmark::State& state) {
  Calendar calendar("en_US", "America/New_York");
  Date earlier = tuesdayMorning.addingTimeInterval(-30 * 86400);
  for (auto _ : state) benchmark::DoNotOptimize(calendar.daysBetween(earlier, tuesdayMorning));
}
BENCHMARK(BM_CalendarDaysBetween);

// Every view rebuild of the panel formats a few dates this way.
void BM_DateTextFormat(benchmark::State& state) {
  Calendar calendar("en_US", "America/New_York");
  for (auto _ : state) benchmark::DoNotOptimize(DateText::format(tuesdayMorning, "jmm", calendar));
}
BENCHMARK(BM_DateTextFormat);

void BM_UniformTypesTableHit(benchmark::State& state) {
  const auto& types = UniformTypes::system();
  for (auto _ : state) benchmark::DoNotOptimize(types.typeForExtension("png"));
}
BENCHMARK(BM_UniformTypesTableHit);

void BM_UniformTypesMimeFallback(benchmark::State& state) {
  const auto& types = UniformTypes::system();
  for (auto _ : state) benchmark::DoNotOptimize(types.typeForExtension("mka"));
}
BENCHMARK(BM_UniformTypesMimeFallback);

void BM_UniformTypesFirstMimeLoad(benchmark::State& state) {
  for (auto _ : state) {
    UniformTypes types({"/usr/local/share/mime", "/usr/share/mime"});
    benchmark::DoNotOptimize(types.typeForExtension("mka"));
  }
}
BENCHMARK(BM_UniformTypesFirstMimeLoad)->Unit(benchmark::kMicrosecond);

void BM_UuidRandom(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Uuid::random().text());
}
BENCHMARK(BM_UuidRandom);

// A settings change: one atomic, flushed rewrite of the defaults file.
void BM_FileDefaultsSet(benchmark::State& state) {
  auto folder = std::filesystem::temp_directory_path() /
                ("bramblet-bench-defaults-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  FileDefaults defaults(folder / "defaults.json");
  for (int i = 0; i < 20; ++i) defaults.setInteger("key" + std::to_string(i), i);
  std::int64_t value = 0;
  for (auto _ : state) defaults.setInteger("pickupHour", ++value % 24);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FileDefaultsSet)->Unit(benchmark::kMicrosecond);

}  // namespace
