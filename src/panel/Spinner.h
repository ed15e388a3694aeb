#pragma once

#include "platform/ui/View.h"

namespace bramblet {

// The counting card's busy arc: three quarters of a circle in "AccentColor" that turns once
// every 0.9 s from its first appearance, and stands still when the user asked for less
// motion. Takes the room it is given (the card frames it 24 x 24).
ui::View Spinner();

}  // namespace bramblet
