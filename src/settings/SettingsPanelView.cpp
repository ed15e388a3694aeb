/*
 * Draws the settings panel at fixed coordinates and ties its controls straight to the shared
 * schedule and settings objects. body() places the pieces that the helpers build, and the two
 * binding makers turn a getter and a setter into what a control reads and writes. No draft of the
 * values is held here: a change goes to its setter at once. The back button, Done and Escape all
 * run the same onDone_ callback, and pausing is left to onPause_.
 */
#include "settings/SettingsPanelView.h"

#include <algorithm>
#include <string>

#include "panel/controls/AbsoluteLayout.h"
#include "panel/controls/ButtonStyles.h"
#include "panel/controls/GreenSwitch.h"
#include "panel/controls/PopupField.h"
#include "panel/controls/Typography.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"
#include "settings/DayCircles.h"
#include "settings/TimeField.h"

namespace bramblet {

namespace {

using namespace ui;

constexpr double kWidth = 360;
constexpr double kHeight = 480;
// The panel's width less a margin of 16 on either side: 360 - 32.
constexpr double kInner = 328;
constexpr double kSwitchX = 302;
// Shared by the row's title and its switch's label, so the two stay the same.
const char* const kTruckSoundsTitle = "Truck sounds";

View title(const std::string& text) {
  return Text(text).font(Typography::inter13Medium()).lineLimit(1).frame(std::nullopt, 16);
}

// The text keeps to the given width but takes the height it needs, so it wraps rather than being
// cut. The frame then reserves a fixed height: body() gives 13 for a one-line caption and 26 for a
// longer one.
View caption(const std::string& text, double width, double height) {
  return Text(text)
      .font(Typography::inter11Regular())
      .foregroundColor(Color::named("InkSecondary"))
      .fixedSize(false, true)
      .frame(width, height, Alignment::topLeading);
}

View rule(double width) { return Rectangle().fill(Color::named("Hairline")).frame(width, 1); }

}  // namespace

SettingsPanelView::SettingsPanelView(std::shared_ptr<PickupSchedule> schedule,
                                     std::shared_ptr<AppSettings> settings,
                                     std::function<void()> onDone, std::function<void()> onPause,
                                     Calendar calendar, std::shared_ptr<PopupMenu> menu)
    : schedule_(std::move(schedule)),
      settings_(std::move(settings)),
      onDone_(std::move(onDone)),
      onPause_(std::move(onPause)),
      calendar_(std::move(calendar)),
      menu_(std::move(menu)) {}

// The closures hold the schedule itself and not `this`, so a binding that a control or an open
// menu keeps still works after this view is gone. The member pointers are called on the object at
// each read, so the value is current.
Binding<int> SettingsPanelView::scheduleBinding(int (PickupSchedule::*get)() const,
                                                void (PickupSchedule::*set)(int)) const {
  return Binding<int>([schedule = schedule_, get] { return (*schedule.*get)(); },
                      [schedule = schedule_, set](const int& value) { (*schedule.*set)(value); });
}

// Works as scheduleBinding does, with shared ownership of the settings.
Binding<bool> SettingsPanelView::switchBinding(bool (AppSettings::*get)() const,
                                               void (AppSettings::*set)(bool)) const {
  return Binding<bool>([settings = settings_, get] { return (*settings.*get)(); },
                       [settings = settings_, set](const bool& on) { (*settings.*set)(on); });
}

// A stored limit that is not among the presets is added in its sorted place, so the field can show
// it as one of its choices: 300 gives 25, 50, 100, 250, 300, 500, 1000.
std::vector<int> SettingsPanelView::itemLimitOptions() const {
  std::vector<int> options{25, 50, 100, 250, 500, 1000};
  const int current = schedule_->itemLimit();
  if (std::find(options.begin(), options.end(), current) == options.end()) {
    options.push_back(current);
    std::sort(options.begin(), options.end());
  }
  return options;
}

const std::vector<int>& SettingsPanelView::sizeLimitOptions() {
  // Static because the function returns a reference, which must outlive the call.
  static const std::vector<int> options{1, 5, 10, 20};
  return options;
}

std::string SettingsPanelView::sizeLimitTitle(const int& gigabytes) {
  return std::to_string(gigabytes) + " GB";
}

// The singular is needed only when the current limit is 1, as no preset is.
std::string SettingsPanelView::itemLimitTitle(const int& items) {
  return std::to_string(items) + (items == 1 ? " item" : " items");
}

// The label fills the panel's top-left corner down to the rule at 59, and its content shape makes
// the gaps around the arrow and the word take clicks too.
View SettingsPanelView::backButton() const {
  View label =
      AbsoluteLayout(
          {{Text("‹")
                .font(Typography::inter(20, FontWeight::medium))
                .foregroundColor(Color::named("ChipText"))
                .frame(std::nullopt, 24),
            14, 14},
           {Text("Settings").font(Typography::inter15Semibold()).frame(std::nullopt, 18), 32, 19}},
          140, 59)
          .contentShape(Rectangle());
  return Button(label, plainButtonStyle(), onDone_).frame(140, 59).accessibilityLabel("Back");
}

View SettingsPanelView::limitFields() const {
  View size = PopupField<int>(
      sizeLimitOptions(),
      scheduleBinding(&PickupSchedule::sizeLimitGB, &PickupSchedule::setSizeLimitGB),
      sizeLimitTitle, 62, "Size limit", menu_);
  View items =
      PopupField<int>(itemLimitOptions(),
                      scheduleBinding(&PickupSchedule::itemLimit, &PickupSchedule::setItemLimit),
                      itemLimitTitle, 92, "Item limit", menu_);
  // Aligned to the trailing edge of the inner width; placed at x = 16, the pair ends at 344, which
  // is 16 inside the panel.
  return HStack(VerticalAlignment::center, 12, {size, items})
      .frame(kInner, std::nullopt, Alignment::trailing);
}

View SettingsPanelView::footer() const {
  // Read when the view is built, so the title changes with the next rebuild after the paused state
  // does.
  const std::string pauseTitle = settings_->isPaused() ? "Resume service" : "Pause service";
  View pause =
      Button(pauseTitle, LinkButtonStyle(Color::named("InkSecondary"), Typography::inter13Medium()),
             onPause_)
          .frame(std::nullopt, 16);
  View done = Button("Done", PrimaryButtonStyle(), onDone_)
                  .keyboardShortcut(KeyboardShortcut::escape(), onDone_);
  // The rule's 1 and the row's 47 make 48, which body() places at 432 to end exactly at the
  // panel's height of 480. The spacer pushes the two buttons to opposite sides.
  return VStack(
             HorizontalAlignment::center, 0,
             {rule(kWidth), HStack(VerticalAlignment::center, std::nullopt, {pause, Spacer(), done})
                                .padding(Edge::horizontal, 16)
                                .frame(std::nullopt, 47)})
      .frame(kWidth, 48);
}

View SettingsPanelView::body() const {
  // Captures `this` only for use while body() runs; the binding it makes holds the settings on its
  // own.
  auto onOff = [this](const char* label, bool (AppSettings::*get)() const,
                      void (AppSettings::*set)(bool)) {
    return GreenSwitch(switchBinding(get, set), label);
  };
  // The frame spans the whole inner width with the field at its trailing end, so it can share x =
  // 16 with the title and caption to its left.
  View time = TimeField{scheduleBinding(&PickupSchedule::hour, &PickupSchedule::setHour),
                        scheduleBinding(&PickupSchedule::minute, &PickupSchedule::setMinute),
                        calendar_, menu_}
                  .body()
                  .frame(kInner, std::nullopt, Alignment::trailing);
  View days =
      DayCircles{scheduleBinding(&PickupSchedule::weekday, &PickupSchedule::setWeekday), calendar_}
          .body();
  // Each entry is a view with its left and top in the panel. Nothing flows, so a taller caption or
  // a new row means moving the entries below it by hand.
  return AbsoluteLayout(
             {
                 {backButton(), 0, 0},
                 {rule(kWidth), 0, 59},
                 {title("Pickup day"), 16, 76},
                 {days, 16, 100},
                 {title("Time"), 16, 153},
                 {caption("Everything in the can goes at pickup.", 200, 26), 16, 171},
                 {time, 16, 161},
                 {title("Remind me past"), 16, 209},
                 {caption("Whichever comes first.", 200, 13), 16, 227},
                 {limitFields(), 16, 211},
                 {rule(kInner), 16, 256},
                 {title("Night-before reminder"), 16, 274},
                 {caption("A reminder the evening before, with Skip this week and Review.", 220,
                          26),
                  16, 292},
                 {onOff("Night-before reminder", &AppSettings::nightBeforeReminder,
                        &AppSettings::setNightBeforeReminder),
                  kSwitchX, 272},
                 {title(kTruckSoundsTitle), 16, 330},
                 {caption("Muted during calls and screen sharing.", 220, 13), 16, 348},
                 {onOff(kTruckSoundsTitle, &AppSettings::truckSounds, &AppSettings::setTruckSounds),
                  kSwitchX, 328},
                 {title("Open at login"), 16, 386},
                 {onOff("Open at login", &AppSettings::openAtLogin, &AppSettings::setOpenAtLogin),
                  kSwitchX, 384},
                 {footer(), 0, 432},
             },
             kWidth, kHeight)
      .background(Color::named("PanelTint"))
      .foregroundColor(Color::named("InkPrimary"));
}

}  // namespace bramblet
