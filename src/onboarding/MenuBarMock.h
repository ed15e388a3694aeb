#pragma once

#include <optional>

#include "onboarding/MenuBarMockFrame.h"
#include "platform/ui/View.h"

namespace bramblet {

// A drawn 470 x 26 menu bar with a notch, in which the can is lifted, Command-dragged past the
// search and quick-settings icons (which step aside) and dropped with a ring pulse, on a
// 3.6-second loop. The drag arc lies above the bar, outside its frame: nothing between the
// mock and the window may clip it. Hidden from accessibility.
struct MenuBarMock {
  static constexpr double loopSeconds = 3.6;

  std::optional<double> phase;  // seconds into the loop; absent: the still end state
  bool repeated = false;        // from the second loop on

  ui::View body() const;

  // The frame `phase` seconds into the loop.
  static MenuBarMockFrame frame(double phase, bool repeated);
  // The still end state: the can dropped, the ring and the arc shown.
  static MenuBarMockFrame stillFrame();
  static ui::View content(const MenuBarMockFrame& frame);
};

}  // namespace bramblet
