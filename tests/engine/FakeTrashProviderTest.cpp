#include <gtest/gtest.h>

#include "engine/FakeTrashProvider.h"
#include "platform/async/ManualRunLoop.h"

namespace bramblet {
namespace {

using P = AutomationPermission;

TrashItem item(std::string id, std::optional<std::int64_t> bytes) {
  return TrashItem{.id = std::move(id), .bytes = bytes};
}

TEST(FakeTrashProviderTest, AnswersFromItsItems) {
  ManualRunLoop loop;
  FakeTrashProvider provider;
  provider.trashItems = {item("file:///a", 10), item("file:///b", 32)};
  EXPECT_EQ(runTask(loop, provider.summary()), (TrashSummary{2, 42, false}));
  EXPECT_EQ(runTask(loop, provider.items()), provider.trashItems);

  provider.trashItems.push_back(item("file:///c", std::nullopt));
  EXPECT_EQ(runTask(loop, provider.summary()), (TrashSummary{3, 42, true}))
      << "an unknown size is still being counted";
  provider.trashItems.pop_back();
  provider.counting = true;
  EXPECT_EQ(runTask(loop, provider.summary()), (TrashSummary{2, 42, true}));
  EXPECT_EQ(provider.summaryFetches, 3);
  EXPECT_EQ(provider.itemFetches, 1);
}

TEST(FakeTrashProviderTest, ReadsFailUnlessGrantedThenWithTheReadError) {
  const struct {
    P permission;
    std::optional<TrashProviderError> readError;
    TrashProviderError expected;
  } cases[] = {
      {P::notDetermined, std::nullopt, TrashProviderError::notPermitted()},
      {P::denied, TrashProviderError::finder("busy"), TrashProviderError::notPermitted()},
      {P::unavailable, std::nullopt, TrashProviderError::notPermitted()},
      {P::granted, TrashProviderError::finder("busy"), TrashProviderError::finder("busy")},
  };
  for (const auto& c : cases) {
    ManualRunLoop loop;
    FakeTrashProvider provider;
    provider.permissionState = c.permission;
    provider.readError = c.readError;
    for (int read = 0; read < 2; ++read) {
      try {
        read == 0 ? (void)runTask(loop, provider.summary()) : (void)runTask(loop, provider.items());
        ADD_FAILURE() << "read succeeded";
      } catch (const TrashProviderError& error) {
        EXPECT_EQ(error, c.expected);
      }
    }
    EXPECT_EQ(provider.summaryFetches, 1) << "a failed read still counts";
    EXPECT_EQ(provider.itemFetches, 1);
  }
}

TEST(FakeTrashProviderTest, RequestingPermissionGrantsOnlyAnUndecidedOne) {
  const struct {
    P before, after;
  } cases[] = {{P::notDetermined, P::granted},
               {P::granted, P::granted},
               {P::denied, P::denied},
               {P::unavailable, P::unavailable}};
  for (const auto& c : cases) {
    ManualRunLoop loop;
    FakeTrashProvider provider;
    provider.permissionState = c.before;
    EXPECT_EQ(runTask(loop, provider.requestPermission()), c.after);
    EXPECT_EQ(provider.permission(), c.after);
  }
}

TEST(TrashProviderErrorTest, EqualWhenSameKindAndMessage) {
  EXPECT_EQ(TrashProviderError::finder("a"), TrashProviderError::finder("a"));
  EXPECT_NE(TrashProviderError::finder("a"), TrashProviderError::finder("b"));
  EXPECT_NE(TrashProviderError::finder(""), TrashProviderError::notPermitted());
  EXPECT_EQ(TrashProviderError::notPermitted(), TrashProviderError::notPermitted());
  EXPECT_STREQ(TrashProviderError::finder("Finder got an error.").what(), "Finder got an error.");
}

}  // namespace
}  // namespace bramblet
