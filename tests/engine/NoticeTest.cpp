#include <gtest/gtest.h>

#include "engine/FakeNotifier.h"
#include "engine/Notice.h"
#include "platform/async/ManualRunLoop.h"

namespace bramblet {
namespace {

using Kind = Notice::Kind;

TEST(Notice, KindRawValuesRoundTripAndNameTheRequest) {
  struct Case {
    Kind kind;
    const char* raw;
    const char* request;
  };
  const Case cases[] = {
      {Kind::nightBefore, "nightBefore", "bramblet.nightBefore"},
      {Kind::overLimit, "overLimit", "bramblet.overLimit"},
      {Kind::pickupReady, "pickupReady", "bramblet.pickupReady"},
      {Kind::pickedUp, "pickedUp", "bramblet.pickedUp"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rawValue(c.kind), c.raw);
    EXPECT_EQ(fromRawValue<Kind>(c.raw), c.kind);
    EXPECT_EQ(requestIdentifier(c.kind), c.request);
  }
  EXPECT_EQ(fromRawValue<Kind>("NightBefore"), std::nullopt);
  EXPECT_EQ(fromRawValue<Kind>(""), std::nullopt);
}

TEST(Notice, ActionsHaveRawValuesTitlesAndForegroundFlags) {
  struct Case {
    NoticeAction action;
    const char* raw;
    const char* title;
    bool opensApplication;
  };
  const Case cases[] = {
      {NoticeAction::skipThisWeek, "skipThisWeek", "Skip this week", false},
      {NoticeAction::review, "review", "Review", true},
      {NoticeAction::emptyNow, "emptyNow", "Empty Trash now", true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(rawValue(c.action), c.raw);
    EXPECT_EQ(fromRawValue<NoticeAction>(c.raw), c.action);
    EXPECT_EQ(title(c.action), c.title);
    EXPECT_EQ(opensApplication(c.action), c.opensApplication);
  }
  EXPECT_EQ(fromRawValue<NoticeAction>("default"), std::nullopt);
}

TEST(Notice, EachKindOffersItsButtonsInOrder) {
  using A = NoticeAction;
  EXPECT_EQ(actions(Kind::nightBefore), (std::vector{A::skipThisWeek, A::review}));
  EXPECT_EQ(actions(Kind::overLimit), (std::vector{A::emptyNow, A::review}));
  EXPECT_EQ(actions(Kind::pickupReady), (std::vector{A::review}));
  EXPECT_EQ(actions(Kind::pickedUp), (std::vector{A::review}));
}

TEST(FakeNotifier, PostReplacesTheKindAndCancelRecordsAndRemovesIt) {
  FakeNotifier notifier;
  const Notice first{Kind::nightBefore, "first", "body", Date(100)};
  const Notice nudge{Kind::overLimit, "over", "body", std::nullopt};
  const Notice second{Kind::nightBefore, "second", "body", Date(200)};
  notifier.post(first);
  notifier.post(nudge);
  notifier.post(second);
  EXPECT_EQ(notifier.posted, (std::vector{nudge, second}));

  notifier.cancel(Kind::overLimit);
  notifier.cancel(Kind::pickedUp);  // nothing posted: still recorded
  EXPECT_EQ(notifier.posted, (std::vector{second}));
  EXPECT_EQ(notifier.cancelled, (std::vector{Kind::overLimit, Kind::pickedUp}));
}

TEST(FakeNotifier, GrantsAtOnceAndKeepsTheHandlerWithoutCallingIt) {
  ManualRunLoop loop;
  FakeNotifier notifier;
  EXPECT_TRUE(runTask(loop, notifier.requestAuthorization()));

  int calls = 0;
  notifier.onAction = [&](Kind, NoticeAction) { ++calls; };
  notifier.post({Kind::pickedUp, "t", "b", std::nullopt});
  loop.runUntilIdle();
  EXPECT_EQ(calls, 0);
  notifier.onAction(Kind::pickedUp, NoticeAction::review);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace bramblet
