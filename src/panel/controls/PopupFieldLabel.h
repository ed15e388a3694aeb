#pragma once

#include <string>

#include "platform/ui/View.h"

namespace bramblet {

// The look of a pop-up field: the text in Inter 13 and the chevrons at the trailing end, on
// "CardFill" with a "Hairline" border, 28 high and at least `minWidth` wide (wider for a
// long text, which is never cut). The text takes the ink of the place that shows it.
ui::View PopupFieldLabel(const std::string& text, double minWidth);

}  // namespace bramblet
