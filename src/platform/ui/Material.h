#pragma once

namespace bramblet::ui {

// The translucent materials of cards and pop-overs: the window's pixels beneath, blurred. The
// views draw their tint above the material themselves.
enum class Material { regular, popover };

// The blur of a material, in points: a standard deviation of half the radius.
double materialBlurRadius(Material material);

}  // namespace bramblet::ui
