#pragma once

#include "platform/ui/Shape.h"
#include "platform/ui/View.h"

namespace bramblet {

// A card's fill: the shape in the translucent material that blurs what lies behind, and
// "PopoverFill" over it. The owner adds any shadow.
ui::View FrostedFill(const ui::Shape& shape);

}  // namespace bramblet
