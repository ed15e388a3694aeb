/*
 * Shows a time as a button and turns a press into a menu of times. A press runs showMenu, which
 * builds fresh items and finds the checked one; picking an item calls select with that slot's hour
 * and minute. The label does not change by itself: it shows the hour and minute the struct was
 * built with.
 */
#include "onboarding/TimePopup.h"

#include <optional>

#include "onboarding/OnboardingModel.h"
#include "onboarding/OnboardingPalette.h"
#include "onboarding/UpDownChevron.h"
#include "panel/controls/Typography.h"
#include "platform/ui/Interaction.h"

namespace bramblet {

using namespace ui;

std::vector<PopupMenuItem> TimePopup::menuItems() const {
  std::vector<PopupMenuItem> items;
  for (const auto& [h, m] : OnboardingModel::pickupTimeSlots) {
    // The closure holds its own copies of select and the slot, since it runs after this loop has
    // ended.
    PopupMenuItem item =
        PanelControls::ClosureMenuItem(OnboardingModel::timeLabel(h, m, localeId), "",
                                       [select = select, h = h, m = m] { select(h, m); });
    item.checked = h == hour && m == minute;
    items.push_back(std::move(item));
  }
  return items;
}

void TimePopup::showMenu() const {
  std::vector<PopupMenuItem> items = menuItems();
  // Stays empty when the time is not one of the slots: 18:10 matches neither 18:00 nor 18:30, so
  // nothing is checked.
  std::optional<std::size_t> current;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].checked) current = i;
  }
  menu->popUp(std::move(items), current);
}

View TimePopup::body() const {
  const std::string time = OnboardingModel::timeLabel(hour, minute, localeId);
  View label = ZStack(Alignment::topLeading,
                      {RoundedRectangle(8).fill(OnboardingPalette::chip()).frame(100, 30),
                       Text(time)
                           .font(Typography::inter(13, FontWeight::semibold))
                           .foregroundColor(OnboardingPalette::ink())
                           .fixedSize()
                           .offset(10, 7),
                       UpDownChevron::shape()
                           .stroke(OnboardingPalette::sub(), StrokeStyle{.lineWidth = 1.4,
                                                                         .cap = LineCap::round,
                                                                         .join = LineJoin::round,
                                                                         .miterLimit = 10})
                           .frame(7.4, 11.4)
                           .offset(83.3, 9.3)})
                   .frame(100, 30, Alignment::topLeading)
                   .contentShape(Rectangle());
  // The copy keeps the time, callback and shared menu alive for a press that comes after this
  // struct is gone.
  return Button(label, plainButtonStyle(), [popup = *this] { popup.showMenu(); })
      .accessibilityLabel("Pickup time")
      .accessibilityValue(time);
}

}  // namespace bramblet
