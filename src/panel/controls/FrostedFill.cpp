/*
 * Stacks two fills of one shape, the material first so the colour tints it.
 */
#include "panel/controls/FrostedFill.h"

namespace bramblet {

ui::View FrostedFill(const ui::Shape& shape) {
  return ui::ZStack(
      {shape.fill(ui::Material::regular), shape.fill(ui::Color::named("PopoverFill"))});
}

}  // namespace bramblet
