#pragma once

#include <functional>

#include "platform/ui/KeyboardShortcut.h"
#include "platform/ui/View.h"

namespace bramblet {

// An invisible control of no size that only carries a keyboard shortcut: `action` runs when
// the shortcut is pressed while the view holding it is in the key window. Screen readers do
// not see it.
ui::View ShortcutButton(ui::KeyboardShortcut shortcut, std::function<void()> action);

}  // namespace bramblet
