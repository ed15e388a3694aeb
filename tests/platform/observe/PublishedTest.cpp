#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/observe/ObservableObject.h"
#include "platform/observe/Published.h"
#include "platform/observe/Subject.h"

namespace bramblet {
namespace {

TEST(PublishedTest, EverySetIsDeliveredEvenWithoutAChange) {
  Published<int> count(1);
  std::vector<int> changes, withCurrent;
  auto a = count.subscribe([&](const int& v) { changes.push_back(v); });
  auto b = count.subscribeWithCurrent([&](const int& v) { withCurrent.push_back(v); });
  count.set(2);
  count.set(2);
  EXPECT_EQ(changes, (std::vector<int>{2, 2}));
  EXPECT_EQ(withCurrent, (std::vector<int>{1, 2, 2}));
}

TEST(PublishedTest, SubscribersReadTheNewValueAndTheOwnerHearsBeforeTheChange) {
  struct Model : ObservableObject {
    Published<std::string> status{*this, "loading"};
  } model;
  std::vector<std::string> seen;
  auto willChange = model.objectWillChange().subscribe(
      [&](const Unit&) { seen.push_back("will " + model.status.get()); });
  auto changed = model.status.subscribe(
      [&](const std::string& v) { seen.push_back(v + " / " + model.status.get()); });
  model.status.set("ready");
  EXPECT_EQ(seen, (std::vector<std::string>{"will loading", "ready / ready"}));
}

// A large value is held once: subscribers see the stored value itself, and a reader that
// keeps it still has it after the next set.
TEST(PublishedTest, AValueIsSharedNotCopiedAndOutlivesTheNextSetWhileKept) {
  Published<std::vector<int>> list(std::vector<int>{1, 2});
  const std::vector<int>* delivered = nullptr;
  auto changed = list.subscribe([&](const std::vector<int>& v) { delivered = &v; });
  const std::shared_ptr<const std::vector<int>> kept = list.shared();
  list.set({3});
  EXPECT_EQ(delivered, &list.get());
  EXPECT_EQ(*kept, (std::vector<int>{1, 2}));
  EXPECT_EQ(*list.shared(), (std::vector<int>{3}));
}

TEST(PublishedTest, SubscriptionDestroyedInsideItsOwnCallbackStopsAtOnce) {
  Published<int> value(0);
  std::vector<int> first, second;
  std::optional<Subscription> once;
  once = value.subscribe([&](const int& v) {
    first.push_back(v);
    once.reset();
  });
  auto other = value.subscribe([&](const int& v) { second.push_back(v); });
  value.set(1);
  value.set(2);
  EXPECT_EQ(first, (std::vector<int>{1}));
  EXPECT_EQ(second, (std::vector<int>{1, 2}));
  EXPECT_EQ(value.subscriberCount(), 1u);
}

TEST(PublishedTest, ChangeInsideASubscriberReachesEverySubscriberOnceAndInOrder) {
  Published<int> value(0);
  std::vector<int> first, second;
  auto bump = value.subscribe([&](const int& v) {
    first.push_back(v);
    if (v == 1) value.set(2);
  });
  auto watch = value.subscribe([&](const int& v) { second.push_back(v); });
  value.set(1);
  EXPECT_EQ(first, (std::vector<int>{1, 2}));
  EXPECT_EQ(second, (std::vector<int>{1, 2}));
  EXPECT_EQ(value.get(), 2);
}

TEST(PublishedTest, SubscriberAddedDuringADeliveryGetsOnlyLaterValues) {
  Subject<int> subject;
  std::vector<int> late;
  std::optional<Subscription> added;
  auto adder = subject.subscribe([&](const int&) {
    if (!added) added = subject.subscribe([&](const int& v) { late.push_back(v); });
  });
  subject.send(1);
  subject.send(2);
  EXPECT_EQ(late, (std::vector<int>{2}));
}

TEST(PublishedTest, SubscriptionOutlivingItsPublisherIsHarmless) {
  Subscription subscription;
  {
    Published<int> value(0);
    subscription = value.subscribe([](const int&) {});
  }
  EXPECT_TRUE(subscription.isActive());
  subscription.cancel();
  EXPECT_FALSE(subscription.isActive());
}

TEST(PublishedTest, OwnerDestroyedInsideADeliveryFinishesIt) {
  auto value = std::make_unique<Published<int>>(0);
  int calls = 0;
  auto destroyer = value->subscribe([&](const int&) {
    ++calls;
    value.reset();
  });
  auto after = value->subscribe([&](const int&) { ++calls; });
  value->set(1);
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace bramblet
