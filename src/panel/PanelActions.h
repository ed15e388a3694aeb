#pragma once

#include <functional>
#include <memory>

#include "engine/TrashItem.h"
#include "platform/desktop/Workspace.h"

namespace bramblet {

// The panel's side effects outside the engine, filled by the status item controller. An
// empty optional closure hides or disables the control that would call it.
struct PanelActions {
  std::function<void()> emptyNow;
  std::function<void()> skipThisWeek;
  std::function<void()> openTrashInFinder;
  std::function<void()> checkForUpdates;
  std::function<void(const TrashItem&)> showInFinder;
  std::function<void()> openAutomationSettings = noAutomationSettings;  // always present
  // The gear menu's "Quit Bramblet": the application's one way out, which waits for an empty
  // under way before the process ends.
  std::function<void()> quit;

  // The standard closures over the desktop's workspace: the Trash in the file manager, and
  // one item shown selected there (nothing for an id that is not a file URL).
  static std::function<void()> openTrash(std::shared_ptr<Workspace> workspace);
  static std::function<void(const TrashItem&)> reveal(std::shared_ptr<Workspace> workspace);
  // This desktop asks no one's leave to read the Trash, so the card that would open these
  // settings never shows; the other platform's settings address must never reach a browser.
  static void noAutomationSettings() {}
};

}  // namespace bramblet
