/*
 * Builds the row of weekday buttons from the calendar's symbols, reading the chosen day from the
 * binding and writing a tapped one back to it.
 */
#include "settings/DayCircles.h"

#include <string>
#include <vector>

#include "panel/controls/PanelControls.h"
#include "panel/controls/Typography.h"
#include "platform/ui/Shape.h"

namespace bramblet {

namespace {
// Seven circles and six gaps make the row's width: 7 * 36 + 6 * 10 = 312.
constexpr double kSide = 36;
constexpr double kSpacing = 10;
}  // namespace

ui::View DayCircles::body() const {
  using namespace ui;
  const std::vector<std::string> letters = calendar.veryShortStandaloneWeekdaySymbols();
  const std::vector<std::string> names = calendar.weekdaySymbols();
  std::vector<View> circles;
  for (int day : displayOrder) {
    const bool selected = day == weekday.get();
    // Copies the binding and the day, because the action runs after body() has returned.
    auto choose = [binding = weekday, day] { binding.set(day); };
    // Weekdays count from 1 and the symbol lists from 0, Sunday first: Monday is day 2, index 1.
    const auto index = static_cast<std::size_t>(day - 1);
    circles.push_back(
        Text(letters.at(index))
            .font(Typography::inter13Semibold())
            .foregroundColor(selected ? Color::white() : Color::named("InkPrimary"))
            .frame(kSide, kSide)
            .background(Circle().fill(Color::named(selected ? "AccentColor" : "TrackFill")))
            .contentShape(Circle())
            .onTapGesture(choose)
            .accessibilityElement(AccessibilityChildren::ignore)
            .accessibilityLabel(names.at(index))
            .accessibilityAddTraits(PanelControls::traitsFor(selected))
            .accessibilityAction(choose));
  }
  return HStack(VerticalAlignment::center, kSpacing, std::move(circles));
}

}  // namespace bramblet
