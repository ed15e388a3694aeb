/*
 * Checks the popover in two parts: its date line as plain formatting, and its overlay through
 * clicks and keys in a host. The overlay's callbacks append a word each to one log, so a test
 * compares both which actions ran and in what order. Nothing clears the log, so a test that wants
 * a clean start builds another overlay.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/controls/ControlHost.h"
#include "platform/ui/Inspector.h"
#include "settings/SchedulePopover.h"
#include "settings/SchedulePopoverOverlay.h"
#include "support/LocalTime.h"

namespace bramblet {
namespace {

using bramblet::testing::ControlHost;

TEST(SchedulePopoverDateLine, NamesTheDayWithoutCommasAndTheTimeWithPlainSpaces) {
  // The same 14:05 reads 2:05 PM in en_US and 14:05 in en_GB, where the day also moves ahead of
  // the month.
  const struct {
    const char* locale;
    int hour;
    int minute;
    const char* line;
  } cases[] = {
      {"en_US", 7, 0, "Tue Jun 4 · 7:00 AM"},
      {"en_US", 14, 5, "Tue Jun 4 · 2:05 PM"},
      {"en_GB", 14, 5, "Tue 4 Jun · 14:05"},
      {"de_DE", 7, 0, "Di. 4. Juni · 07:00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    const Calendar calendar(c.locale, "UTC");
    // Built in the calendar that also formats it, so no zone shift can change the hour.
    const Date date = testing::localTime(calendar, 2024, 6, 4, c.hour, c.minute);
    EXPECT_EQ(SchedulePopover::makeDateLine(date, calendar), c.line);
  }
}

// The overlay in a host, recording what its actions did and in which order.
struct Overlay {
  explicit Overlay(bool skipping, bool withSkip = true, bool paused = false) {
    std::function<void()> skip;
    // Without a skip the function stays empty, which is what dims the row.
    if (withSkip) skip = [this] { log.push_back("skip"); };
    overlay = {"Tue Jun 4 · 7:00 AM",
               skipping,
               paused,
               skip,
               [this] { log.push_back("pause"); },
               [this] { log.push_back("dismiss"); }};
    // The host member was constructed before this body filled in the overlay, so it has to settle
    // before a row is looked up.
    host.settle();
  }
  std::vector<std::string> log;
  SchedulePopoverOverlay overlay;
  ControlHost host{[this] { return overlay.body(); }, {360, 480}};

  void click(const std::string& text) {
    const auto element = host.text(text);
    // Ends only this helper; the calling test goes on and its log check fails as well.
    ASSERT_TRUE(element) << text;
    host.click(element->frame.center());
  }
};

TEST(SchedulePopover, EachRowDoesItsActionThenCloses) {
  const struct {
    bool skipping;
    bool paused;
    const char* skipRow;
    const char* pauseRow;
  } cases[] = {
      {false, false, "Skip this week", "Pause service"},
      {true, true, "Don’t skip this week", "Resume service"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skipRow);
    Overlay skip(c.skipping, true, c.paused);
    skip.click(c.skipRow);
    EXPECT_EQ(skip.log, (std::vector<std::string>{"skip", "dismiss"}));
    Overlay pause(c.skipping, true, c.paused);
    pause.click(c.pauseRow);
    EXPECT_EQ(pause.log, (std::vector<std::string>{"pause", "dismiss"}));
  }
}

TEST(SchedulePopover, WithoutASkipActionTheRowIsDimmedAndDoesNothing) {
  Overlay popover(false, false);
  EXPECT_FALSE(popover.host.text("Skip this week")->enabled);
  popover.click("Skip this week");
  // Not even a dismiss is logged, so the dimmed row takes the click without closing the popover.
  EXPECT_TRUE(popover.log.empty());
  EXPECT_TRUE(popover.host.text("Pause service")->enabled);
  popover.click("Pause service");
  EXPECT_EQ(popover.log, (std::vector<std::string>{"pause", "dismiss"}));
}

TEST(SchedulePopover, TheBackLayerAndEscapeCloseWithNoAction) {
  Overlay outside(false);
  // This point lies beside the card, so the layer behind it takes the click.
  outside.host.click({40, 300});
  EXPECT_EQ(outside.log, std::vector<std::string>{"dismiss"});
  // The card itself (its date line) does not close it.
  Overlay card(false);
  card.click("Tue Jun 4 · 7:00 AM");
  EXPECT_TRUE(card.log.empty());
  card.host.key(Qt::Key_Escape);
  EXPECT_EQ(card.log, std::vector<std::string>{"dismiss"});
}

}  // namespace
}  // namespace bramblet
