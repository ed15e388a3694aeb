/*
 * Drives the settings page as a user would, by clicks, keys, menu choices and accessibility
 * actions, and reads the result from the engine objects, the stored defaults and the rebuilt page.
 * A control writes through the view into the schedule or the settings, whose change notice marks
 * the host for a rebuild. Looking up a control settles the host first, so a test sees the new
 * state. The menu is a fake, and a test sets its choice before opening it. Further tests cover the
 * row of day circles and save pictures of the page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/controls/ControlHost.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Inspector.h"
#include "platform/ui/LayoutTree.h"
#include "platform/ui/UiTesting.h"
#include "settings/DayCircles.h"
#include "settings/SettingsPanelView.h"

namespace bramblet {
namespace {

using bramblet::testing::ControlHost;
using ui::AccessibilityTrait::adjustable;
using ui::AccessibilityTrait::button;
using ui::AccessibilityTrait::selected;

// A fixed locale and zone, so that expected texts such as the time do not depend on the machine.
const Calendar kNewYork("en_US", "America/New_York");

// The page over engine objects on in-memory defaults, shown in a host that rebuilds on
// every change of either object, as the panel does.
struct Page {
  // Both engine objects sit on this one store. Members are built in the order written: the store,
  // the objects, the view that holds them, then the host that draws the view.
  InMemoryDefaults defaults;
  std::shared_ptr<PickupSchedule> schedule = std::make_shared<PickupSchedule>(defaults);
  std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(defaults);
  std::shared_ptr<FakePopupMenu> menu = std::make_shared<FakePopupMenu>();
  int done = 0;
  int pauses = 0;
  SettingsPanelView view{schedule,
                         settings,
                         [this] { ++done; },
                         [this] {
                           // The page just calls back; the flip happens here, and the settings'
                           // change notice then rebuilds the link.
                           ++pauses;
                           settings->setIsPaused(!settings->isPaused());
                         },
                         kNewYork,
                         menu};
  ControlHost host{[this] { return view.body(); }, {360, 480}};
  // Declared last so that it is destroyed first, while the host its callbacks reach still exists.
  std::vector<Subscription> observing;

  Page() {
    observing.push_back(
        schedule->objectWillChange().subscribe([this](auto&&) { host.host().setNeedsRebuild(); }));
    observing.push_back(
        settings->objectWillChange().subscribe([this](auto&&) { host.host().setNeedsRebuild(); }));
  }
  // The control a screen reader names `label` (not a title of the same text).
  std::optional<ui::AccessibleElement> control(const std::string& label) {
    // Settling applies a pending rebuild, so the frame and the value are current. The result is a
    // copy of the element, so look it up again after a change.
    host.settle();
    for (auto& element : ui::accessibilityElements(host.host().scene().tree())) {
      if (element.label == label && (element.traits & (button | adjustable))) return element;
    }
    return std::nullopt;
  }
  void tap(const std::string& label) {
    auto element = control(label);
    ASSERT_TRUE(element) << label;
    host.click(element->frame.center());
  }
};

TEST(SettingsPanelView, ControlsWriteTheScheduleAndTheSwitchesAndShowThemBack) {
  Page page;
  page.tap("Friday");
  // Weekdays count from Sunday as 1, so Friday is 6.
  EXPECT_EQ(page.schedule->weekday(), 6);
  EXPECT_EQ(page.defaults.integer(PickupSchedule::weekdayKey), 6);
  EXPECT_EQ(page.control("Friday")->traits, button | selected);
  EXPECT_EQ(page.control("Tuesday")->traits, button);

  // One step up is a quarter of an hour: the starting 7:00 becomes 7:15.
  page.control("Pickup time")->adjust(true);
  EXPECT_EQ(page.defaults.integer(PickupSchedule::hourKey), 7);
  EXPECT_EQ(page.defaults.integer(PickupSchedule::minuteKey), 15);
  // The space before AM is the narrow no-break one; a plain space would not compare equal.
  EXPECT_EQ(page.control("Pickup time")->value, "7:15\u202FAM");

  // The choice counts from 0, so 3 is the last of the four size limits.
  page.menu->choice = 3;  // 20 GB
  page.tap("Size limit");
  EXPECT_EQ(page.defaults.integer(PickupSchedule::sizeLimitGBKey), 20);
  EXPECT_EQ(page.control("Size limit")->value, "20 GB");

  const struct {
    const char* label;
    std::string_view key;
    bool before;
  } switches[] = {{"Night-before reminder", AppSettings::nightBeforeReminderKey, true},
                  {"Truck sounds", AppSettings::truckSoundsKey, true},
                  {"Open at login", AppSettings::openAtLoginKey, false}};
  for (const auto& s : switches) {
    SCOPED_TRACE(s.label);
    // Each switch is read, tapped and read again: the stored value and the shown one both have to
    // flip from the starting value.
    EXPECT_EQ(page.control(s.label)->value, s.before ? "On" : "Off");
    page.tap(s.label);
    EXPECT_EQ(page.defaults.boolean(s.key), !s.before);
    EXPECT_EQ(page.control(s.label)->value, s.before ? "Off" : "On");
  }
  // None of the three switches may touch the pause setting.
  EXPECT_FALSE(page.defaults.boolean(AppSettings::isPausedKey));
}

TEST(SettingsPanelView, ItemLimitMenuKeepsALimitSetElsewhere) {
  Page page;
  page.schedule->setItemLimit(75);
  // 75 is not one of the fixed choices, so it is slotted in by size between 50 and 100.
  EXPECT_EQ(page.view.itemLimitOptions(), (std::vector<int>{25, 50, 75, 100, 250, 500, 1000}));
  // With 75 in the list, index 3 is 100; without it, index 3 would be 250.
  page.menu->choice = 3;  // 100 items
  page.tap("Item limit");
  ASSERT_EQ(page.menu->shown.size(), 7u);
  // The fake recorded the rows as the menu opened, so 75 is still the checked one here although
  // the limit is 100 by now.
  EXPECT_TRUE(page.menu->shown[2].checked);
  EXPECT_EQ(page.menu->shown[2].title, "75 items");
  EXPECT_EQ(page.schedule->itemLimit(), 100);
  // The list follows the limit in force, so the extra 75 drops out once 100 is chosen.
  EXPECT_EQ(page.view.itemLimitOptions(), (std::vector<int>{25, 50, 100, 250, 500, 1000}));

  EXPECT_EQ(SettingsPanelView::itemLimitTitle(1), "1 item");
  // Zero takes the plural, as 2 does.
  EXPECT_EQ(SettingsPanelView::itemLimitTitle(0), "0 items");
  EXPECT_EQ(SettingsPanelView::itemLimitTitle(2), "2 items");
}

TEST(SettingsPanelView, SizeLimitOutsideTheChoicesStaysInForce) {
  Page page;
  page.schedule->setSizeLimitGB(7);
  page.menu->choice.reset();  // dismissed
  page.tap("Size limit");
  // Unlike an item limit, an unusual size gets no row of its own: the four choices stay as they
  // are and none is checked for 7.
  ASSERT_EQ(page.menu->shown.size(), 4u);
  for (const PopupMenuItem& item : page.menu->shown) EXPECT_FALSE(item.checked) << item.title;
  // A dismissed menu writes nothing, so the limit does not jump to one of the choices.
  EXPECT_EQ(page.schedule->sizeLimitGB(), 7);
  EXPECT_EQ(page.control("Size limit")->value, "7 GB");
}

TEST(SettingsPanelView, PauseLinkFollowsTheSwitchAndBackDoneAndEscapeLeave) {
  Page page;
  // Changed on the settings and not by a click, so the link can follow only through the
  // subscription in Page.
  page.settings->setIsPaused(true);
  page.host.settle();
  ASSERT_TRUE(page.host.text("Resume service"));
  page.host.click(page.host.text("Resume service")->frame.center());
  EXPECT_EQ(page.pauses, 1);
  EXPECT_TRUE(page.host.text("Pause service"));
  EXPECT_FALSE(page.defaults.boolean(AppSettings::isPausedKey));

  page.tap("Back");
  page.host.click(page.host.text("Done")->frame.center());
  page.host.key(Qt::Key_Escape);
  // Back, Done and Escape share one callback, and each calls it once.
  EXPECT_EQ(page.done, 3);
}

TEST(SettingsPanelView, ElementsStandWhereTheLayoutPutsThem) {
  Page page;
  const ui::Inspector inspect(page.host.host().scene().tree());
  // The circles are 36 wide with gaps of 10, so Sunday, the seventh, starts at 16 + 6 * 46 = 292.
  // The switches end at 302 + 42 = 344, which leaves the same margin of 16 on the right of the 360
  // wide page.
  const struct {
    const char* label;
    QRectF frame;
  } cases[] = {
      {"Back", {0, 0, 140, 59}},
      {"Monday", {16, 100, 36, 36}},
      {"Sunday", {292, 100, 36, 36}},
      {"Night-before reminder", {302, 272, 42, 24}},
      {"Truck sounds", {302, 328, 42, 24}},
      {"Open at login", {302, 384, 42, 24}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(page.control(c.label));
    EXPECT_EQ(page.control(c.label)->frame, c.frame);
  }
  // The time field and the limit fields end at x 344 beside their titles.
  EXPECT_EQ(page.control("Pickup time")->frame.right(), 344);
  EXPECT_EQ(page.control("Pickup time")->frame.top(), 161);
  EXPECT_EQ(page.control("Item limit")->frame.right(), 344);
  EXPECT_EQ(page.control("Item limit")->frame.top(), 211);
  EXPECT_EQ(page.host.text("Time")->frame.left(), 16);
  EXPECT_DOUBLE_EQ(page.host.text("Time")->frame.center().y(), 153 + 8);
  // The bottom strip runs from 432 to 480. After the first 1, half of the remaining 47 is 23.5, so
  // the title is centred at 456.5.
  EXPECT_EQ(page.host.text("Done")->frame.center().y(), 432 + 1 + 23.5);
}

TEST(DayCircles, FollowTheBindingMondayFirst) {
  int weekday = 1;
  ControlHost shown(
      [&] {
        // The binding reads and writes the local variable, so a click shows up there directly.
        return DayCircles{
            ui::Binding<int>([&] { return weekday; }, [&](const int& day) { weekday = day; }),
            kNewYork}
            .body();
      },
      {340, 60});
  std::vector<std::string> order;
  for (const auto& element : ui::accessibilityElements(shown.host().scene().tree())) {
    order.push_back(element.label);
  }
  // Monday leads although an en_US week starts on Sunday. The numbers keep their meaning: Sunday
  // stands last but is still 1, which is why it is the selected one below.
  EXPECT_EQ(order, (std::vector<std::string>{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                             "Saturday", "Sunday"}));
  EXPECT_EQ(shown.element("Sunday")->traits, button | selected);
  EXPECT_EQ(shown.text("M")->frame.center(), QPointF(18, 18));
  // The centre of the first circle, 36 wide at the left edge: Monday, number 2.
  shown.click({18, 18});
  EXPECT_EQ(weekday, 2);
  // The accessibility action has to write the same binding as a click.
  shown.element("Saturday")->action();
  EXPECT_EQ(weekday, 7);
}

TEST(SettingsSnapshot, ThePageAtBothScalesInBothAppearances) {
  Page page;
  page.schedule->setMinute(30);
  for (ui::ColorScheme scheme : {ui::ColorScheme::light, ui::ColorScheme::dark}) {
    for (double scale : {1.0, 2.0}) {
      // Made anew for each picture, so no setting carries over from the one before.
      ui::Environment env = ui::testing::environment();
      env.colorScheme = scheme;
      // Drawn straight from the view, without the host. The size is in points, so scale 2 gives an
      // image 720 pixels wide.
      QImage image = ui::snapshot(page.view.body(), {360, 480}, scale, env);
      const std::string name = std::string(BRAMBLET_TEST_OUTPUT_DIR) + "/settings-" +
                               (scheme == ui::ColorScheme::light ? "light" : "dark") + "@" +
                               std::to_string(int(scale)) + "x.png";
      SCOPED_TRACE(name);
      EXPECT_EQ(image.width(), 360 * scale);
      EXPECT_TRUE(image.save(QString::fromStdString(name)));
    }
  }
}

}  // namespace
}  // namespace bramblet
