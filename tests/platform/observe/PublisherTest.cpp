#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/async/ManualRunLoop.h"
#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"
#include "platform/observe/Publisher.h"
#include "platform/observe/Subject.h"

namespace bramblet {
namespace {

template <class T>
std::vector<T> collect(const Publisher<T>& publisher, Subject<T>& source,
                       const std::vector<T>& sent) {
  std::vector<T> received;
  auto subscription = publisher.subscribe([&](const T& v) { received.push_back(v); });
  for (const T& v : sent) source.send(v);
  return received;
}

TEST(PublisherTest, FilteringCombinators) {
  struct Case {
    const char* name;
    std::function<Publisher<int>(Publisher<int>)> make;
    std::vector<int> sent, expected;
  };
  const std::vector<Case> cases{
      {"dropFirst", [](Publisher<int> p) { return p.dropFirst(); }, {1, 2, 3}, {2, 3}},
      {"dropFirst 2", [](Publisher<int> p) { return p.dropFirst(2); }, {1, 2, 3}, {3}},
      {"removeDuplicates",
       [](Publisher<int> p) { return p.removeDuplicates(); },
       {1, 1, 2, 1, 1},
       {1, 2, 1}},
      {"prepend", [](Publisher<int> p) { return p.prepend(0); }, {1}, {0, 1}},
      {"map",
       [](Publisher<int> p) { return p.map([](int v) { return v * 10; }); },
       {1, 2},
       {10, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Subject<int> source;
    EXPECT_EQ(collect(c.make(source.publisher()), source, c.sent), c.expected);
  }
}

TEST(PublisherTest, CombineLatestWaitsForBothSidesThenPairsEveryChange) {
  Published<int> summary(0);
  Subject<Unit> scheduleChanged;
  std::vector<int> summaries;
  auto subscription = summary.publisher()
                          .combineLatest(scheduleChanged.publisher())
                          .subscribe([&](const auto& pair) { summaries.push_back(pair.first); });
  summary.set(1);
  EXPECT_TRUE(summaries.empty());
  scheduleChanged.send(Unit{});
  summary.set(2);
  scheduleChanged.send(Unit{});
  EXPECT_EQ(summaries, (std::vector<int>{1, 2, 2}));
}

// The can's refresh: summary combined with the schedule's changes (primed with one event),
// merged with a 60 s timer that carries the current summary, delivered on a later turn.
TEST(PublisherTest, StatusItemStyleChainEmitsAtOnceThenOnChangesAndTicks) {
  ManualRunLoop loop;
  struct Schedule : ObservableObject {
    Published<int> hour{*this, 18};
  } schedule;
  Published<int> summary(3);
  std::vector<std::pair<double, int>> refreshes;
  auto current = [&summary](double) { return summary.get(); };
  auto subscription = summary.publisher()
                          .combineLatest(schedule.objectWillChange().prepend(Unit{}))
                          .map([](const std::pair<int, Unit>& pair) { return pair.first; })
                          .merge(timerPublisher(loop, 60).map(current))
                          .receiveOn(loop)
                          .subscribe([&](const int& v) { refreshes.emplace_back(loop.now(), v); });
  EXPECT_TRUE(refreshes.empty());  // never inside the change
  loop.runUntilIdle();
  summary.set(4);
  schedule.hour.set(19);
  loop.advance(60);
  EXPECT_EQ(refreshes, (std::vector<std::pair<double, int>>{{0, 3}, {0, 4}, {0, 4}, {60, 4}}));

  subscription.cancel();
  EXPECT_EQ(loop.activeTimerCount(), 0u);
}

TEST(PublisherTest, CancelledBeforeALaterTurnDeliversNothing) {
  ManualRunLoop loop;
  Published<int> value(0);
  int delivered = 0;
  auto subscription = value.changes().receiveOn(loop).subscribe([&](const int&) { ++delivered; });
  value.set(1);
  subscription.cancel();
  loop.runUntilIdle();
  EXPECT_EQ(delivered, 0);
}

TEST(PublisherTest, TimerTicksUntilItsSubscriptionGoes) {
  ManualRunLoop loop;
  std::vector<double> ticks;
  {
    auto subscription =
        timerPublisher(loop, 60).subscribe([&](const double& t) { ticks.push_back(t); });
    loop.advance(180);
  }
  loop.advance(180);
  EXPECT_EQ(ticks, (std::vector<double>{60, 120, 180}));
}

TEST(PublisherTest, MergeDeliversBothAndCancelsBoth) {
  Subject<std::string> a, b;
  std::vector<std::string> got;
  auto subscription =
      a.publisher().merge(b.publisher()).subscribe([&](const std::string& v) { got.push_back(v); });
  a.send("a");
  b.send("b");
  subscription.cancel();
  a.send("late");
  EXPECT_EQ(got, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(a.subscriberCount() + b.subscriberCount(), 0u);
}

}  // namespace
}  // namespace bramblet
