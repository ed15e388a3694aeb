#pragma once

#include "platform/ui/Interaction.h"

namespace bramblet {

// The chips' press: the label shrinks to 94 % about its centre while held, over 0.12 s.
ui::ButtonStyle ChipPressStyle();

}  // namespace bramblet
