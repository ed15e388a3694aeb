#include <gtest/gtest.h>

#include <climits>

#include "CoordinatorFixture.h"
#include "engine/PickupCoordinator.h"

namespace bramblet {
namespace {

using testing::CoordinatorTest;
using testing::june;
using testing::trashItem;

// "7 AM" as the en_US locale writes it, with a narrow no-break space.
const std::string sevenAM = "7\u202FAM";

std::vector<TrashItem> itemsOf(int count, std::int64_t bytesEach) {
  std::vector<TrashItem> items;
  for (int i = 0; i < count; ++i) items.push_back(trashItem("item" + std::to_string(i), bytesEach));
  return items;
}

TEST_F(CoordinatorTest, TheReminderFollowsTheCanUntilSixOnTheEve) {
  setNow(june(3, 17, 0));
  fillTrash(itemsOf(3, 500'000));
  check();
  EXPECT_EQ(posted(Notice::Kind::nightBefore),
            (Notice{.kind = Notice::Kind::nightBefore,
                    .title = "Trash goes out tomorrow at " + sevenAM,
                    .body = "Last call: 3 items, 1.5 MB before the truck comes at " + sevenAM + ".",
                    .fireDate = june(3, 18, 0)}));

  setNow(june(3, 17, 30));
  fillTrash(itemsOf(4, 500'000));
  check();
  ASSERT_TRUE(posted(Notice::Kind::nightBefore));
  EXPECT_EQ(posted(Notice::Kind::nightBefore)->body,
            "Last call: 4 items, 2 MB before the truck comes at " + sevenAM + ".");

  // From 18:00 exactly the reminder has been shown and is withdrawn.
  setNow(june(3, 18, 0));
  check();
  EXPECT_FALSE(posted(Notice::Kind::nightBefore));
  EXPECT_EQ(notifier->cancelled.back(), Notice::Kind::nightBefore);
}

TEST_F(CoordinatorTest, TheReminderIsWithdrawnWhenItDoesNotApply) {
  const struct {
    const char* name;
    std::function<void(CoordinatorTest&)> change;
  } cases[] = {
      {"reminders off", [](CoordinatorTest& t) { t.reminders = false; }},
      {"paused", [](CoordinatorTest& t) { t.paused = true; }},
      {"first run not complete", [](CoordinatorTest& t) { t.firstRunComplete = false; }},
      {"week skipped", [](CoordinatorTest& t) { t.state->setSkipped(june(4, 7, 0)); }},
      {"can empty", [](CoordinatorTest& t) { t.fillTrash({}); }},
      {"no day the calendar knows", [](CoordinatorTest& t) { t.schedule->setWeekday(9); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    reminders = true;
    paused = false;
    firstRunComplete = true;
    state->setSkipped(std::nullopt);
    schedule->setWeekday(3);
    setNow(june(3, 17, 0));
    fillTrash(itemsOf(3, 10));
    check();
    ASSERT_TRUE(posted(Notice::Kind::nightBefore));

    c.change(*this);
    check();
    EXPECT_FALSE(posted(Notice::Kind::nightBefore));
  }
}

TEST_F(CoordinatorTest, UndoingASkipBringsTheReminderBack) {
  setNow(june(3, 17, 0));
  fillTrash(itemsOf(3, 10));
  check();
  coordinator->skipThisWeek();
  EXPECT_FALSE(posted(Notice::Kind::nightBefore)) << "withdrawn at once";

  coordinator->unskip();
  EXPECT_FALSE(state->skipped());
  loop.runUntilIdle();
  EXPECT_TRUE(posted(Notice::Kind::nightBefore)) << "the undo's own check restores it";
}

TEST_F(CoordinatorTest, TheNudgeComesWhenTheCanGoesOverALimit) {
  const struct {
    const char* name;
    int sizeLimitGB, itemLimit;
    int count;
    std::int64_t bytesEach;
    bool nudges;
    const char* title;  // of the nudge: the limit the can is over
  } cases[] = {
      {"101 small items", 5, 100, 101, 1, true, "Over your 100 item limit"},
      {"both ratios exactly one", 5, 100, 100, 50'000'000, false, ""},
      {"one byte over the size", 5, 100, 1, 5'000'000'001, true, "Over your 5 GB limit"},
      {"exactly the size", 5, 100, 1, 5'000'000'000, false, ""},
      {"no size limit, over the count", 0, 100, 101, 1, true, "Over your 100 item limit"},
      {"no item limit, over the size", 5, 0, 1, 6'000'000'000, true, "Over your 5 GB limit"},
      {"over both", 5, 100, 101, 60'000'000, true, "Over your 5 GB limit"},
      {"no limits at all", 0, 0, 1000, 1'000'000'000, false, ""},
      {"empty can", 5, 100, 0, 0, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    state->setNudgedFor(std::nullopt);
    notifier->posted.clear();
    schedule->setSizeLimitGB(c.sizeLimitGB);
    schedule->setItemLimit(c.itemLimit);
    setNow(june(3, 12, 0));
    fillTrash(itemsOf(c.count, c.bytesEach));
    check();
    const auto nudge = posted(Notice::Kind::overLimit);
    EXPECT_EQ(nudge.has_value(), c.nudges);
    EXPECT_EQ(state->nudgedFor(), c.nudges ? std::optional(june(4, 7, 0)) : std::nullopt);
    if (nudge) {
      EXPECT_EQ(nudge->title, c.title);
    }
  }
}

TEST_F(CoordinatorTest, TheNudgeSaysWhatIsInTheCanAndWhenItGoes) {
  setNow(june(3, 12, 0));
  fillTrash(itemsOf(101, 10'000));
  check();
  EXPECT_EQ(posted(Notice::Kind::overLimit),
            (Notice{.kind = Notice::Kind::overLimit,
                    .title = "Over your 100 item limit",
                    .body = "101 items, 1 MB. Empty it now or wait for Tuesday.",
                    .fireDate = std::nullopt}));
}

TEST_F(CoordinatorTest, TheNudgeComesOncePerUpcomingPickup) {
  setNow(june(3, 12, 0));
  fillTrash(itemsOf(101, 1));
  paused = true;
  check();
  EXPECT_EQ(countOf("post overLimit"), 0u);
  EXPECT_FALSE(state->nudgedFor()) << "pausing leaves it untouched";

  paused = false;
  check();
  setNow(june(3, 13, 0));
  check();
  EXPECT_EQ(countOf("post overLimit"), 1u);

  // The pickup time passes (already handled here): the next pickup is a week on.
  state->setLastHandled(june(4, 7, 0));
  setNow(june(4, 8, 0));
  check();
  EXPECT_EQ(countOf("post overLimit"), 2u);
  EXPECT_EQ(state->nudgedFor(), june(11, 7, 0));
}

TEST_F(CoordinatorTest, ADayTheCalendarCannotMatchNeverNudgesRepeatedly) {
  for (int weekday : {0, 8, -2}) {
    SCOPED_TRACE(weekday);
    schedule->setWeekday(weekday);
    setNow(june(3, 12, 0));
    fillTrash(itemsOf(101, 1));
    check();
    setNow(june(3, 12, 1));
    check();
    EXPECT_EQ(countOf("post overLimit"), 0u);
    EXPECT_FALSE(state->nudgedFor());
    EXPECT_FALSE(coordinator->isUpcomingSkipped());
  }
}

TEST(PickupCoordinatorWeekdayNameTest, WrapsAnyStoredWeekdayAroundTheWeek) {
  const Calendar calendar("en_US", "UTC");
  const struct {
    int weekday;
    const char* name;
  } cases[] = {
      {1, "Sunday"},   {2, "Monday"},  {3, "Tuesday"},      {4, "Wednesday"},
      {5, "Thursday"}, {6, "Friday"},  {7, "Saturday"},     {0, "Saturday"},
      {8, "Sunday"},   {-1, "Friday"}, {INT_MAX, "Sunday"}, {INT_MIN, "Thursday"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PickupCoordinator::weekdayName(c.weekday, calendar), c.name) << c.weekday;
  }
}

TEST_F(CoordinatorTest, NotificationAnswersReachTheirOperations) {
  setNow(june(3, 12, 0));

  coordinator->handleNotificationAction(Notice::Kind::nightBefore, NoticeAction::review);
  EXPECT_EQ(log, (testing::EventLog{"open panel"}));

  log.clear();
  coordinator->handleNotificationAction(Notice::Kind::overLimit, NoticeAction::emptyNow);
  EXPECT_EQ(log, (testing::EventLog{"open panel"}));
  EXPECT_FALSE(coordinator->confirmRequest.get()) << "nothing to empty";

  fillTrash(itemsOf(2, 10));
  log.clear();
  coordinator->handleNotificationAction(Notice::Kind::overLimit, NoticeAction::emptyNow);
  EXPECT_EQ(log, (testing::EventLog{"open panel"}));
  EXPECT_EQ(coordinator->confirmRequest.get(),
            (PickupCoordinator::ConfirmRequest{.count = 2, .bytes = 20, .pickup = std::nullopt}));

  log.clear();
  coordinator->handleNotificationAction(Notice::Kind::nightBefore, NoticeAction::skipThisWeek);
  EXPECT_EQ(log, (testing::EventLog{"cancel nightBefore"}));
  EXPECT_EQ(state->skipped(), june(4, 7, 0));
}

}  // namespace
}  // namespace bramblet
