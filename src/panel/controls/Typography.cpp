/*
 * Turns a size and a weight into a font by picking a face name, and registers the bundled font
 * files. The named Inter presets all go through one template, which calls `inter`, which in turn
 * asks `interName` for the face; the mono family picks its face on its own.
 */
#include "panel/controls/Typography.h"

#include "platform/ui/Fonts.h"

namespace bramblet::Typography {

void registerFonts() { registerFonts(Resources::main()); }

void registerFonts(const Resources& resources) { ui::Fonts::registerBundled(resources); }

// Heavy and black share the bold face, and a weight not listed here, such as light, falls back to
// the regular one.
std::string interName(ui::FontWeight weight) {
  using ui::FontWeight;
  switch (weight) {
    case FontWeight::medium:
      return "Inter-Medium";
    case FontWeight::semibold:
      return "Inter-SemiBold";
    case FontWeight::bold:
    case FontWeight::heavy:
    case FontWeight::black:
      return "Inter-Bold";
    default:
      return "Inter-Regular";
  }
}

ui::Font plexMono(double size, ui::FontWeight weight) {
  using ui::FontWeight;
  // The npm build's files say "-Regular", "-Medium", "-SemiBold"; the font lookup takes both.
  const char* face = "IBMPlexMono";
  if (weight == FontWeight::semibold || weight == FontWeight::bold) {
    face = "IBMPlexMono-SmBld";
  } else if (weight == FontWeight::medium) {
    face = "IBMPlexMono-Medm";
  }
  return ui::Font::custom(face, size);
}

ui::Font inter(double size, ui::FontWeight weight) {
  return ui::Font::custom(interName(weight), size);
}

namespace {

// Made once, on first use, and shared by every view.
template <int size, ui::FontWeight weight>
const ui::Font& preset() {
  // Each pair of size and weight has its own static, so the returned reference stays valid while
  // the program runs and repeated calls build nothing.
  static const ui::Font font = inter(size, weight);
  return font;
}

}  // namespace

using ui::FontWeight;
const ui::Font& inter15Semibold() { return preset<15, FontWeight::semibold>(); }
const ui::Font& inter11Regular() { return preset<11, FontWeight::regular>(); }
const ui::Font& inter11Semibold() { return preset<11, FontWeight::semibold>(); }
const ui::Font& inter12Medium() { return preset<12, FontWeight::medium>(); }
const ui::Font& inter12Semibold() { return preset<12, FontWeight::semibold>(); }
const ui::Font& inter13Medium() { return preset<13, FontWeight::medium>(); }
const ui::Font& inter13Semibold() { return preset<13, FontWeight::semibold>(); }
const ui::Font& inter11Medium() { return preset<11, FontWeight::medium>(); }

}  // namespace bramblet::Typography
