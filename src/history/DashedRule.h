#pragma once

#include "platform/ui/View.h"

namespace bramblet {

// The dashed rule between a receipt's header, lines and total: 272 x 1, beginning and ending
// with half a dash.
ui::View DashedRule();

}  // namespace bramblet
