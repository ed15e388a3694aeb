/*
 * Checks a field that edits an hour and a minute through two bindings: stepping by quarter hours,
 * formatting, the menu of whole hours, clicks and screen reader actions. Clock holds the two
 * values. A write through a binding changes them, is logged in order and, once a test has given
 * Clock its host, asks for a rebuild. The field is made anew for each call or build, so the state
 * lives in Clock alone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "panel/controls/ControlHost.h"
#include "settings/TimeField.h"
#include "support/LocalTime.h"

namespace bramblet {
namespace {

const Calendar kNewYork("en_US", "America/New_York");
const Calendar kBerlin("de_DE", "Europe/Berlin");

// An hour and a minute the field edits, with every write in order.
struct Clock {
  Clock(int hour, int minute) : hour(hour), minute(minute) {}
  int hour;
  int minute;
  std::vector<std::string> writes;
  std::shared_ptr<FakePopupMenu> menu = std::make_shared<FakePopupMenu>();
  // Set by the tests that show the field; while it is null, a write just updates and logs.
  bramblet::testing::ControlHost* host = nullptr;

  TimeField field(const Calendar& calendar = kNewYork) {
    auto write = [this](int& field, const char* name) {
      // Here field refers to the clock's own hour or minute, so the function stays usable after
      // write() returns, as long as the Clock stays where it is.
      return [this, &field, name](const int& value) {
        field = value;
        writes.push_back(name + std::string("=") + std::to_string(value));
        if (host) host->host().setNeedsRebuild();
      };
    };
    return TimeField{ui::Binding<int>([this] { return hour; }, write(hour, "hour")),
                     ui::Binding<int>([this] { return minute; }, write(minute, "minute")), calendar,
                     menu};
  }
};

TEST(TimeField, StepsAQuarterOfAnHourWrappingAroundMidnight) {
  const struct {
    // The result is hour * 60 + minute + step, folded into 0 ... 1439. For -1:-59 and a step of
    // -15 that is -134, which folds to 1306, or 21:46. INT_MAX minutes leave 127 after whole days,
    // so 2:07, and the step makes it 2:22.
    int hour, minute, step, wantHour, wantMinute;
  } cases[] = {
      {7, 7, 15, 7, 22},
      {7, 7, -15, 6, 52},
      {23, 50, 15, 0, 5},
      {0, 5, -15, 23, 50},
      {0, 0, -15, 23, 45},
      {23, 45, 15, 0, 0},
      {30, 0, 15, 6, 15},
      // Hand-edited defaults: whatever fits in an int is folded into the day.
      {INT_MAX, 0, 15, 7, 15},
      {INT_MIN, 0, 15, 16, 15},
      {0, INT_MAX, 15, 2, 22},
      {-1, -59, -15, 21, 46},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + " " +
                 std::to_string(c.step));
    Clock clock{c.hour, c.minute};
    clock.field().step(c.step);
    EXPECT_EQ(clock.hour, c.wantHour);
    EXPECT_EQ(clock.minute, c.wantMinute);
    // Both values are written even if one stays the same, as the hour does from 7:07 to 7:22.
    EXPECT_EQ(clock.writes.size(), 2u);
    EXPECT_EQ(clock.writes.front().substr(0, 5), "hour=");  // the hour first
  }
}

TEST(TimeField, FormatsTheTimeInTheLocalesStyle) {
  // A day without a clock change, so the hours asked for exist on it.
  const Date day = bramblet::testing::localTime(kNewYork, 2026, 6, 2, 12, 0);
  EXPECT_EQ(TimeField::formatTime(7, 0, kNewYork, day), "7:00\u202FAM");
  EXPECT_EQ(TimeField::formatTime(19, 5, kNewYork, day), "7:05\u202FPM");
  EXPECT_EQ(TimeField::formatTime(7, 0, kBerlin, day), "07:00");
  // 02:30 does not exist on the day the clocks go forward: the next time that does.
  const Date springForward = bramblet::testing::localTime(kNewYork, 2026, 3, 8, 12, 0);
  EXPECT_EQ(TimeField::formatTime(2, 30, kNewYork, springForward), "3:00\u202FAM");
}

TEST(TimeField, HourMenuOffersTheWholeHoursAndMarksTheChosenOne) {
  Clock clock{7, 30};
  std::vector<PopupMenuItem> items = clock.field().hourMenuItems();
  ASSERT_EQ(items.size(), 24u);
  // Only a whole hour can match a row, so 7:30 checks none, not even 7:00.
  for (const PopupMenuItem& item : items) EXPECT_FALSE(item.checked) << item.title;
  EXPECT_EQ(items[0].title, TimeField::formatTime(0, 0, kNewYork));
  EXPECT_EQ(items[9].title, TimeField::formatTime(9, 0, kNewYork));
  EXPECT_TRUE(items[9].keyEquivalent.empty());

  // The rows start at midnight, so index 9 is 9:00. Choosing it also writes minute 0, which
  // replaces the old 30.
  clock.menu->choice = 9;
  clock.field().showHourMenu();
  EXPECT_EQ(clock.writes, (std::vector<std::string>{"hour=9", "minute=0"}));
  EXPECT_FALSE(clock.menu->positionedItem);
  // Asked for again, because the mark is worked out from the time as it is now.
  items = clock.field().hourMenuItems();
  for (int h = 0; h < 24; ++h) EXPECT_EQ(items[h].checked, h == 9) << h;
}

TEST(TimeField, ChevronsStepAndTheRestOfTheFieldOpensTheHourMenu) {
  Clock clock{23, 50};
  bramblet::testing::ControlHost shown([&] { return clock.field().body(); }, {200, 60});
  // The host needs the field to exist first, so the clock learns of it afterwards; from then on a
  // click's write also refreshes what is shown.
  clock.host = &shown;
  const auto field = shown.element("Pickup time");
  ASSERT_TRUE(field);
  EXPECT_EQ(field->frame.height(), 28);
  EXPECT_GE(field->frame.width(), 86);
  EXPECT_EQ(field->value, "11:50\u202FPM");
  // Four in from the right edge is over the chevrons, and 7 from the top or bottom is the middle
  // of a 14 high half.
  const double right = field->frame.right() - 4;

  shown.click({right, field->frame.top() + 7});
  // Hour and minute packed into one number: 23:50 plus 15 minutes is 0:05, thus 5, and the step
  // back gives 2350.
  EXPECT_EQ(clock.hour * 100 + clock.minute, 5);
  EXPECT_EQ(shown.element("Pickup time")->value, "12:05\u202FAM");
  shown.click({right, field->frame.bottom() - 7});
  EXPECT_EQ(clock.hour * 100 + clock.minute, 2350);
  EXPECT_EQ(clock.menu->openings, 0);

  shown.click({field->frame.left() + 12, field->frame.center().y()});
  EXPECT_EQ(clock.menu->openings, 1);
  EXPECT_EQ(clock.menu->shown.size(), 24u);
}

TEST(TimeField, ScreenReadersAdjustItByAQuarterOfAnHour) {
  Clock clock{7, 0};
  bramblet::testing::ControlHost shown([&] { return clock.field().body(); }, {200, 60});
  clock.host = &shown;
  auto field = shown.element("Pickup time");
  ASSERT_TRUE(field && field->adjust);
  EXPECT_TRUE(field->traits & ui::AccessibilityTrait::adjustable);
  field->adjust(true);
  EXPECT_EQ(clock.hour * 100 + clock.minute, 715);
  // The element was read before the first step, yet its action works from the current time: 7:00,
  // 7:15, 7:00, 6:45.
  field->adjust(false);
  field->adjust(false);
  EXPECT_EQ(clock.hour * 100 + clock.minute, 645);
}

}  // namespace
}  // namespace bramblet
