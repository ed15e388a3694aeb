#include "settings/SchedulePopoverOverlay.h"

#include "panel/controls/ShortcutButton.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Shape.h"
#include "settings/SchedulePopover.h"

namespace bramblet {

using namespace ui;

namespace {

constexpr double kPanelWidth = 360;
constexpr double kPanelHeight = 480;

// The action, then the card closes.
std::function<void()> thenDismiss(std::function<void()> action, std::function<void()> dismiss) {
  if (!action) return {};
  return [action = std::move(action), dismiss = std::move(dismiss)] {
    action();
    dismiss();
  };
}

}  // namespace

View SchedulePopoverOverlay::body() const {
  const SchedulePopover card{dateLine, isSkipping, isPaused, thenDismiss(onToggleSkip, onDismiss),
                             thenDismiss(onTogglePause, onDismiss)};
  return ZStack(
             Alignment::topLeading,
             {
                 Rectangle().fill(Color::clear()).contentShape(Rectangle()).onTapGesture(onDismiss),
                 card.body().padding(EdgeInsets{cardTop, cardLeft, 0, 0}),
                 ShortcutButton(KeyboardShortcut::escape(), onDismiss),
             })
      .frame(kPanelWidth, kPanelHeight, Alignment::topLeading);
}

}  // namespace bramblet
