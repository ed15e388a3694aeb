#include <gtest/gtest.h>

#include <memory>

#include "platform/desktop/CallbackList.h"

namespace bramblet {
namespace {

TEST(CallbackList, TokenRemovesItsCallbackAndMayOutliveTheList) {
  auto list = std::make_unique<CallbackList<int>>();
  int sum = 0;
  Subscription a = list->add([&](int v) { sum += v; });
  {
    Subscription b = list->add([&](int v) { sum += 10 * v; });
    list->call(1);
  }
  list->call(1);
  EXPECT_EQ(sum, 12);
  list.reset();
  a.cancel();  // the list is gone: nothing to remove, no crash
  EXPECT_FALSE(a.isActive());
}

TEST(CallbackList, CallbackMayRemoveItselfAndOthersWhileCalled) {
  CallbackList<> list;
  int calls = 0;
  Subscription second;
  Subscription first = list.add([&] {
    ++calls;
    first.cancel();
    second.cancel();
  });
  second = list.add([&] { ++calls; });
  list.call();
  list.call();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(list.isEmpty());
}

}  // namespace
}  // namespace bramblet
