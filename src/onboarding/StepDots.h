#pragma once

#include <optional>

#include "platform/ui/View.h"

namespace bramblet {

// Six dots, 78 x 6: the `active` one (0 to 5) long and in the accent, the others round.
// Absent lights none. Hidden from accessibility; how a change moves is the screen's.
struct StepDots {
  std::optional<int> active;

  ui::View body() const;
};

}  // namespace bramblet
