#pragma once

namespace bramblet {

class ReduceMotionSetting;

namespace ui {
class Host;
}

// Keeps `host`'s views in step with the desktop's reduce-motion setting: at once, and again at
// every change the setting reports, for as long as the host lives, so the next animation of an
// open window already moves (or fades) the new way. `setting` must outlive `host`.
void followReduceMotion(ui::Host& host, ReduceMotionSetting& setting);

}  // namespace bramblet
