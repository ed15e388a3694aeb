/*
 * Returns a button style that scales the label by its pressed state, with the animation tied to
 * that flag.
 */
#include "onboarding/ChipPressStyle.h"

namespace bramblet {

using namespace ui;

ButtonStyle ChipPressStyle() {
  return [](const View& label, const ButtonConfiguration& configuration) {
    const bool pressed = configuration.pressed;
    return label.scaleEffect(pressed ? 0.94 : 1).animation(Animation::easeOut(0.12), pressed);
  };
}

}  // namespace bramblet
