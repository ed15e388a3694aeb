#pragma once

#include <QSizeF>

#include "panel/controls/CalloutShape.h"
#include "platform/ui/View.h"

namespace bramblet {

// A frosted callout card of exactly `size` (the caret outside it), shadowed, outlined in
// "Hairline", with `content` laid out from its top-left corner without padding.
ui::View PopoverCard(QSizeF size, double caretX, VerticalEdge caretEdge, const ui::View& content);

}  // namespace bramblet
