/*
 * Builds the card from the values it is handed: a date line above two rows made by menuRow, over a
 * frosted, bordered and shadowed background. The only state kept here is each row's hover flag.
 * makeDateLine is separate from body(), so the caller formats the date first and passes the card
 * plain text.
 */
#include "settings/SchedulePopover.h"

#include "panel/controls/FrostedFill.h"
#include "panel/controls/Typography.h"
#include "platform/core/DateText.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"
#include "platform/ui/Stateful.h"

namespace bramblet {

using namespace ui;

namespace {

constexpr double kRowHeight = 30;
constexpr double kDisabledOpacity = 0.45;

// Replaces from left to right and goes on after the inserted text, so a `to` that contains `from`
// is not replaced again. `from` must not be empty, since an empty string matches everywhere and
// the loop would not end.
std::string replacingAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// One row of the card; its hover look is its own state.
View menuRow(const std::string& title, bool prominent, const std::function<void()>& action) {
  return Stateful<bool>(false, [title, prominent, action](const Binding<bool>& hovering) {
    // A prominent row keeps its accent fill and fades it a little under the pointer; a plain one
    // is clear until hovered.
    const Color fill = prominent    ? Color::named("AccentColor").opacity(hovering() ? 0.88 : 1)
                       : hovering() ? Color::named("TrackFill")
                                    : Color::clear();
    View label = Text(title)
                     .font(Typography::inter(13, FontWeight::medium))
                     .foregroundColor(prominent ? Color::white() : Color::named("InkPrimary"))
                     .lineLimit(1)
                     .frame(FrameLimits{.maxWidth = kInfinity, .alignment = Alignment::leading})
                     .padding(Edge::horizontal, 10)
                     .frame(std::nullopt, kRowHeight)
                     .background(RoundedRectangle(7).fill(fill))
                     .contentShape(Rectangle());
    // An empty action disables and dims the row; the button then gets a function that does nothing
    // in place of the empty one.
    return Button(
               label, plainButtonStyle(), action ? action : [] {})
        .disabled(!action)
        .opacity(action ? 1 : kDisabledOpacity)
        .onHover([hovering](bool inside) { hovering.set(inside); });
  });
}

}  // namespace

View SchedulePopover::body() const {
  // One shape serves both the fill and the border, so their corners agree.
  const Shape card = RoundedRectangle(10);
  // The 6 of padding lies inside the fixed width, which leaves the rows 200 - 12 = 188. The date
  // line has the same inset of 10 as the row titles, so their left edges line up.
  return VStack(HorizontalAlignment::leading, 2,
                {
                    Text(dateLine)
                        .font(Typography::inter11Regular())
                        .foregroundColor(Color::named("InkSecondary"))
                        .lineLimit(1)
                        .frame(std::nullopt, 24, Alignment::leading)
                        .padding(Edge::horizontal, 10),
                    menuRow(isSkipping ? "Don’t skip this week" : "Skip this week", !isSkipping,
                            onToggleSkip),
                    menuRow(isPaused ? "Resume service" : "Pause service", false, onTogglePause),
                })
      .padding(6)
      .frame(width, std::nullopt, Alignment::leading)
      .background(ZStack({FrostedFill(card), card.strokeBorder(Color::named("Hairline"), 1)})
                      .compositingGroup()
                      .shadow(Color::black().opacity(0.18), 10, 0, 6))
      .foregroundColor(Color::named("InkPrimary"))
      .accessibilityElement(AccessibilityChildren::contain)
      .accessibilityLabel("Pickup");
}

std::string SchedulePopover::makeDateLine(Date date, const Calendar& calendar) {
  const std::string day = replacingAll(DateText::format(date, "EEEMMMd", calendar), ",", "");
  // U+202F is the narrow no-break space that locale data may put before AM or PM.
  const std::string time = replacingAll(DateText::format(date, "jmm", calendar), "\u202F", " ");
  return day + " · " + time;
}

}  // namespace bramblet
