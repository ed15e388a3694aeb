#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <functional>
#include <string>
#include <vector>

#include "BenchEnvironment.h"
#include "engine/Receipt.h"
#include "history/HistoryView.h"
#include "history/ReceiptCard.h"
#include "platform/ui/EventRouter.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/Surface.h"
#include "platform/ui/ViewState.h"

namespace {

using namespace bramblet;
using namespace bramblet::ui;

const Calendar kCalendar("en_US", "America/New_York");
const Date kNow = Date::fromUnixTime(1'773'300'000);  // a Thursday in March 2026

Receipt receipt(int lines, std::int64_t number, Date date, Receipt::Kind kind) {
  static const char* const groups[] = {"Documents", "Images", "Video", "Apps", "Other"};
  Receipt r;
  r.id = Uuid::random();
  r.number = number;
  r.date = date;
  r.kind = kind;
  for (int i = 0; i < lines; ++i) {
    const std::int64_t bytes = 900'000'000LL - i * 1'000'000LL;
    r.lines.push_back({groups[i % 5], 1 + i % 40, bytes});
    r.totalCount += 1 + i % 40;
    r.totalBytes += bytes;
  }
  return r;
}

// Twelve weeks of receipts: a pickup each week, every third week skipped, and an empty on
// demand between pickups, newest first.
std::vector<Receipt> twelveWeeks() {
  std::vector<Receipt> receipts;
  for (int week = 0; week < 12; ++week) {
    const Date day = kNow.addingTimeInterval(-604'800.0 * week - 3600);
    const bool skipped = week % 3 == 2;
    receipts.push_back(receipt(skipped ? 0 : 5, 100 - 2 * week, day,
                               skipped ? Receipt::Kind::skipped : Receipt::Kind::pickedUp));
    receipts.push_back(
        receipt(3, 99 - 2 * week, day.addingTimeInterval(-259'200), Receipt::Kind::pickedUp));
  }
  return receipts;
}

// One frame of the tab while the user scrolls it: a wheel step, the tab built, laid out and
// drawn at 2x, as the host does for every step.
void scrollFrames(benchmark::State& state, const std::function<View()>& tab) {
  const Environment& env = bench::viewEnvironment();
  const QSizeF size(360, 324);
  QImage target = Surface::make((size * 2).toSize());
  ViewState viewState;
  EventRouter router(viewState);
  auto tree = std::make_unique<LayoutTree>(tab(), size, env, &viewState);
  double direction = 1;
  for (auto _ : state) {
    router.setTree(tree.get());
    // Down to the end and back up again, 24 points a step.
    if (!router.wheel({180, 200}, 24 * direction)) direction = -direction;
    tree = std::make_unique<LayoutTree>(tab(), size, env, &viewState);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    painter.scale(2, 2);
    tree->draw(painter, target.rect());
  }
}

void BM_HistoryScrollTwelveWeeks(benchmark::State& state) {
  const std::vector<Receipt> receipts = twelveWeeks();
  scrollFrames(state, [&] { return HistoryView{receipts, kNow, std::nullopt, kCalendar}.body(); });
}
BENCHMARK(BM_HistoryScrollTwelveWeeks)->Unit(benchmark::kMillisecond);

void BM_HistoryScrollPreviewOf500Lines(benchmark::State& state) {
  const std::vector<Receipt> receipts = twelveWeeks();
  const Receipt preview =
      receipt(500, 101, kNow.addingTimeInterval(86'400), Receipt::Kind::pickedUp);
  scrollFrames(state, [&] { return HistoryView{receipts, kNow, preview, kCalendar}.body(); });
}
BENCHMARK(BM_HistoryScrollPreviewOf500Lines)->Unit(benchmark::kMillisecond);

// Drawing alone (laid out once) of the tab showing a receipt of 500 lines at 2x, scrolled
// half-way down it.
void BM_ReceiptCard500LinesDraw(benchmark::State& state) {
  const Environment& env = bench::viewEnvironment();
  const Receipt big = receipt(500, 101, kNow, Receipt::Kind::pickedUp);
  const QSizeF size(360, 324);
  ViewState viewState;
  EventRouter router(viewState);
  const View tab = HistoryView{{big}, kNow, std::nullopt, kCalendar}.body();
  LayoutTree first(tab, size, env, &viewState);
  router.setTree(&first);
  router.wheel({180, 200}, 5000);
  const LayoutTree tree(tab, size, env, &viewState);
  QImage target = Surface::make((size * 2).toSize());
  for (auto _ : state) {
    target.fill(Qt::transparent);
    QPainter painter(&target);
    painter.scale(2, 2);
    tree.draw(painter, target.rect());
  }
}
BENCHMARK(BM_ReceiptCard500LinesDraw)->Unit(benchmark::kMillisecond);

}  // namespace
