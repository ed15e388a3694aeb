#pragma once

#include <string>

#include "platform/core/Resources.h"
#include "platform/ui/Font.h"

// The application's two families: Inter for every label, IBM Plex Mono for receipts and size
// figures. Every font is fixed-size; none follows a text-size setting.
namespace bramblet::Typography {

// Registers the font files at the top of the resources' fonts folder: the "otf" files, then
// the "ttf" files. A file that is not a font, or cannot be read, is skipped silently.
void registerFonts();
void registerFonts(const Resources& resources);

// The PostScript name of the Inter face for a weight.
std::string interName(ui::FontWeight weight);
// IBM Plex Mono at a size; semibold and bold share one face, heavier ones take the regular.
ui::Font plexMono(double size, ui::FontWeight weight);
// Inter at any size, for the few places the presets do not cover.
ui::Font inter(double size, ui::FontWeight weight);

// The type scale, each font made once on first use.
const ui::Font& inter15Semibold();
const ui::Font& inter11Regular();
const ui::Font& inter11Semibold();
const ui::Font& inter12Medium();
const ui::Font& inter12Semibold();
const ui::Font& inter13Medium();
const ui::Font& inter13Semibold();
const ui::Font& inter11Medium();

}  // namespace bramblet::Typography
