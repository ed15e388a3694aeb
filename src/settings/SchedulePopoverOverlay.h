#pragma once

#include <functional>
#include <string>

#include "platform/ui/View.h"

namespace bramblet {

// The schedule pop-over over the whole 360 x 480 panel: a back layer and the Escape key
// that close it, and the card under the next-pickup chip. Either row does its action and
// then closes the card.
struct SchedulePopoverOverlay {
  // The card's top-left corner in the panel: its right edge 16 inside the panel's.
  static constexpr double cardLeft = 144;
  static constexpr double cardTop = 44;

  std::string dateLine;
  bool isSkipping = false;
  bool isPaused = false;
  std::function<void()> onToggleSkip;  // optional
  std::function<void()> onTogglePause;
  std::function<void()> onDismiss;

  ui::View body() const;
};

}  // namespace bramblet
