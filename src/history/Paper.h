#pragma once

#include <string>

#include "platform/ui/View.h"

namespace bramblet {

// A piece of receipt paper 304 wide: perforated along the bottom, faintly shadowed, with the
// red-and-white reflector stripe across its top. It stays light in the dark appearance.
ui::View Paper(double height, double biteHeight);

// The stripe alone: 24-point bars, red first, cut off at the paper's width.
ui::View ReflectorStripe();

// "BRAMBLET SANITATION" and the quieter header line under it, each centred on the paper.
ui::View PaperTitle();
ui::View PaperHeaderLine(const std::string& text);

}  // namespace bramblet
