#pragma once

#include "platform/ui/Color.h"

// The first run's own colours, each a named colour of the asset catalogue (light and dark).
namespace bramblet::OnboardingPalette {

ui::Color window();         // the window's background
ui::Color ink();            // titles, dark text, the mock's text and icons
ui::Color sub();            // body text and small labels
ui::Color accent();         // primary button, selected chips, active dot, the mock's ring
ui::Color eyebrow();        // the small capitals above a title
ui::Color chip();           // unselected chips, cards, the mock's bar, the unlit key cap
ui::Color secondaryFill();  // the secondary button's fill
ui::Color secondaryLine();  // the secondary button's border
ui::Color dot();            // inactive step dots
ui::Color glow();           // the glow behind illustrations

}  // namespace bramblet::OnboardingPalette
