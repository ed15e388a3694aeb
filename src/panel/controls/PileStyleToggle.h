#pragma once

#include "panel/controls/PanelViewPileStyle.h"
#include "platform/ui/Binding.h"
#include "platform/ui/View.h"

namespace bramblet {

// The footer's two-glyph control, 52 x 24, that shows the can as the drawn heap or the
// list. The selected glyph's highlight jumps, without animation.
ui::View PileStyleToggle(ui::Binding<PanelViewPileStyle> selection);

}  // namespace bramblet
