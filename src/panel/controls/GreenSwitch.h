#pragma once

#include <string>

#include "platform/ui/Binding.h"
#include "platform/ui/View.h"

namespace bramblet {

// The settings page's on/off switch, 42 x 24: a capsule track ("AccentColor" on, "Hairline"
// off) with a white knob that slides across. A tap toggles `isOn` with a short ease-out; a
// screen reader's default action toggles it at once. `label` names it to screen readers
// only: the caller draws the visible title.
ui::View GreenSwitch(ui::Binding<bool> isOn, std::string label);

}  // namespace bramblet
