#pragma once

#include "platform/ui/Interaction.h"

namespace bramblet {

// The look of the first run's bottom-bar buttons: white on the accent (primary) or ink on a
// light outlined fill (secondary), Inter semibold 14, at least 96 wide. While `busy` the
// label gives way to a spinner, and the button, though disabled, does not dim.
struct OnboardingButtonStyle {
  enum class Kind { primary, secondary };

  Kind kind = Kind::primary;
  bool busy = false;

  ui::View body(const ui::View& label, const ui::ButtonConfiguration& configuration) const;
  operator ui::ButtonStyle() const;
};

}  // namespace bramblet
