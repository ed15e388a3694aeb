#pragma once

#include "panel/controls/PanelViewTab.h"
#include "platform/ui/Binding.h"
#include "platform/ui/View.h"

namespace bramblet {

// The two tabs under the panel header, 220 x 28: a knob behind the selected tab slides to
// the other on a tap (a short spring), and the titles change weight and ink with it.
ui::View ViewSwitcher(ui::Binding<PanelViewTab> selection);

}  // namespace bramblet
