/*
 * Hangs a shortcut on a clear rectangle of 0 x 0, since a shortcut needs a view to carry it.
 */
#include "panel/controls/ShortcutButton.h"

#include "platform/ui/Shape.h"

namespace bramblet {

ui::View ShortcutButton(ui::KeyboardShortcut shortcut, std::function<void()> action) {
  return ui::Rectangle()
      .fill(ui::Color::clear())
      .frame(0, 0)
      .keyboardShortcut(shortcut, std::move(action))
      .opacity(0)
      .accessibilityHidden(true);
}

}  // namespace bramblet
